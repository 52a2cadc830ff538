#include "platform/gui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/gui/application.h"

namespace platform {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: a parentless dialog is centred on the screen, not on a
    // window, and exec() makes it modal for the whole application.
    QMessageBox box(icon, Application != nullptr ? Application->Title() : QString(), text,
                    QMessageBox::Ok);
    // Plain text, so that a line break is a line break and nothing in a
    // message is taken for markup.
    box.setTextFormat(Qt::PlainText);
    // Without an owner, nothing hands the activation back when the box
    // closes, and the window the user was working in would take no keys.
    // Where no window is active yet (an X server without a window manager
    // activates none), that window is the main form.
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (previous == nullptr && Application != nullptr) previous = Application->MainForm();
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
