#include "platform/gui/form.h"

#include <QCloseEvent>
#include <cassert>

#include "platform/gui/application.h"

namespace platform {
namespace {

// Forms are laid out for a sizable frame of 4 pixels on each side and a
// caption bar of 19 pixels, and their stated width and height include that
// frame. Qt sizes the client area and leaves the frame to the window manager,
// so the frame is taken off, and the controls keep the room they were laid
// out in.
constexpr int kFrameBorder = 4;
constexpr int kCaptionHeight = 19;

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::DoCreate() {
    resize(width() - 2 * kFrameBorder, height() - kCaptionHeight - 2 * kFrameBorder);
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    // move() places a window by its frame, which is what Left and Top give.
    if (left.isValid() && top.isValid()) move(left.toInt(), top.toInt());

    // A form's font names a family that most systems lack. The hint makes
    // Qt's font matching put the system's default sans serif in its place,
    // at the same size, rather than whatever the family name resembles.
    QFont formFont = font();
    formFont.setStyleHint(QFont::SansSerif);
    setFont(formFont);

    assert(Application != nullptr);
    Application->Dispatch(OnCreate, this);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
}

}  // namespace platform
