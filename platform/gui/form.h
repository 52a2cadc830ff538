#pragma once

// A top-level window built from a form description.
//
// A derived form's constructor applies its description (a Qt Designer form)
// and binds its event handlers, then calls DoCreate, which gives the window
// the place and size the description states and fires OnCreate before the
// window is first shown.

#include <QWidget>

#include "platform/gui/notify_event.h"

class QCloseEvent;

namespace platform {

class TForm : public QWidget {
    Q_OBJECT

  public:
    explicit TForm(QWidget* parent = nullptr);

    // Fired once by DoCreate, before the window is first shown.
    TNotifyEvent OnCreate;

  protected:
    // Finishes creation once the description has been applied. The
    // description gives the outer size, frame included, and may give the
    // outer position in the dynamic properties "Left" and "Top" and the font's
    // character height in pixels, negated, in "FontHeight".
    void DoCreate();

    // Closing the main form ends the program.
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace platform
