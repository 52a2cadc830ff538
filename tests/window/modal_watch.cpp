/*
 * Polls for the active modal widget, copies what it shows into a SeenBox and then dismisses it.
 * The timer also fires inside the nested event loop of a dialog's exec(), so a test blocked there
 * gets control back. Each Poll handles at most one dialog and appends to seen_, which Take
 * empties.
 */
#include "modal_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <utility>

QString DescribeBoxes(const QList<SeenBox>& boxes) {
    QStringList texts;
    for (const SeenBox& box : boxes) texts.append(box.className + ": " + box.text);
    return texts.join(" | ");
}

ModalWatch::ModalWatch() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalWatch::Poll);
    timer_.start();
}

QList<SeenBox> ModalWatch::Take() {
    // Leaves seen_ empty, so the next call returns only dialogs recorded after this one.
    return std::exchange(seen_, {});
}

void ModalWatch::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;

    SeenBox seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.caption = modal->windowTitle();
    seen.applicationModal = modal->windowModality() == Qt::ApplicationModal;
    seen.frameSize = modal->frameGeometry().size();
    if (const QScreen* screen = modal->screen())
        seen.offsetFromScreenCentre =
            modal->frameGeometry().center() - screen->availableGeometry().center();
    seen.flags = modal->windowFlags();
    if (const QWindow* handle = modal->windowHandle(); handle && handle->transientParent())
        seen.ownerTitle = handle->transientParent()->title();

    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        // Other dialogs keep the message box fields at their defaults, so DescribeBoxes gives such
        // a QFileDialog as "QFileDialog: ".
        seen_.append(seen);
        modal->close();
        return;
    }
    seen.text = box->text();
    seen.icon = box->icon();
    const QList<QAbstractButton*> buttons = box->buttons();
    for (const QAbstractButton* button : buttons) seen.buttonTexts.append(button->text());
    // The size check comes first, so buttons[0] is never read from an empty list.
    seen.onlyStandardOk = buttons.size() == 1 && box->standardButton(buttons[0]) == QMessageBox::Ok;
    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
        seen.okHasIcon = !ok->icon().isNull();
    // Qt's internal object name for the text label; without a match wordWrap stays false.
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen.wordWrap = label->wordWrap();
    seen_.append(seen);

    // Pressed like a user would, so that the box's own way of closing is used.
    if (buttons.size() == 1)
        buttons[0]->click();
    else
        box->close();
}
