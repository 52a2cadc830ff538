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

    // The description names its font's height in pixels ("FontHeight", the
    // character height when negative, as it was designed at 96 pixels per
    // inch); a point size would come out a fraction of a pixel off. The
    // family is mapped to a free face of the same widths (TApplication); the
    // hint keeps a sans serif in its place where that face is missing.
    QFont formFont = font();
    const QVariant fontHeight = property("FontHeight");
    if (fontHeight.isValid() && fontHeight.toInt() < 0) formFont.setPixelSize(-fontHeight.toInt());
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
