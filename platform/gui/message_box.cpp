#include "platform/gui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include "platform/gui/application.h"

namespace platform {
namespace {

// The width a box needs for its caption to be read whole. Window managers
// draw the caption in a bold face and may centre it over the whole title bar,
// with the window's icon on one side and up to three buttons on the other; so
// the box leaves room for three buttons, each about a title bar's height
// wide, on both sides of the caption.
int CaptionWidth(const QWidget& box) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 2 * 3 * button;
}

class Box : public QMessageBox {
  public:
    // `owner`: the window the box blocks, which it is kept above.
    Box(QMessageBox::Icon icon, const QString& text, QWidget* owner)
        : QMessageBox(icon, Application != nullptr ? Application->Title() : QString(), text,
                      QMessageBox::Ok),
          owner_(owner) {
        // A close button only: a box that could be minimised would leave the
        // window it blocks refusing every click, with nothing on screen to
        // bring it back. (Windows shows the close button only with the
        // system menu.)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Plain text, so that a line break is a line break and nothing in a
        // message is taken for markup.
        setTextFormat(Qt::PlainText);
        QAbstractButton* ok = button(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));  // as it stands, in every language
        ok->setIcon(QIcon());               // some desktop themes add one
        // The box's width follows its layout; the buttons' row asks for the
        // caption's room, so that the box is centred at its final width.
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            const QMargins margins = layout()->contentsMargins();
            buttons->setMinimumWidth(CaptionWidth(*this) - margins.left() - margins.right());
        }
    }

  protected:
    void showEvent(QShowEvent* event) override {
        // No parent widget: Qt centres a parentless box on the screen, and
        // would centre it on its owner if that were known yet.
        QMessageBox::showEvent(event);
        // Made transient for its owner before it is mapped, the box stays
        // above it, and a window manager that minimises the box minimises the
        // owner with it, so that restoring the window brings the box back.
        if (!event->spontaneous() && owner_ != nullptr && windowHandle() != nullptr)
            windowHandle()->setTransientParent(owner_->window()->windowHandle());
    }

  private:
    QPointer<QWidget> owner_;
};

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // Without an owner, nothing hands the activation back when the box
    // closes, and the window the user was working in would take no keys.
    // Where no window is active yet (an X server without a window manager
    // activates none), that window is the main form.
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (previous == nullptr && Application != nullptr) previous = Application->MainForm();
    // exec() makes the box modal for the whole application.
    Box box(icon, text, previous);
    box.exec();
    if (previous != nullptr && previous->isVisible()) previous->activateWindow();
}

}  // namespace

void ShowPlainMessage(const QString& text) {
    // The CR of a CR LF would show as a glyph of its own; the LF alone breaks
    // the line.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowBox(QMessageBox::NoIcon, shown);
}

void ShowErrorReport(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}

}  // namespace platform
