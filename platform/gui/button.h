#pragma once

// A push button whose click calls OnClick through the application object, so
// that an exception the handler throws ends in the general error report.

#include <QPushButton>

#include "platform/gui/notify_event.h"

namespace platform {

class TButton : public QPushButton {
    Q_OBJECT

  public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};

}  // namespace platform
