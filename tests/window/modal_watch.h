#pragma once

// Closes every modal dialog that opens while it exists, after noting what the
// dialog showed. A test compares the list of dialogs seen with the ones it
// expects, so an unexpected box fails the test instead of hanging it.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

struct SeenBox {
    QString className;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    bool onlyStandardOk = false;  // one button, and it is QMessageBox::Ok
    bool wordWrap = false;        // Qt turns it on only for a text too wide for one line
    QSize frameSize;
    bool applicationModal = false;
    QPoint offsetFromScreenCentre;
    Qt::WindowFlags flags;
    QString ownerTitle;  // of the window it is transient for
    bool okHasIcon = false;
};

// "class: text" of each box, joined by " | ", for a failure message.
QString DescribeBoxes(const QList<SeenBox>& boxes);

class ModalWatch : public QObject {
  public:
    ModalWatch();

    // The dialogs seen so far, in the order they opened; forgets them.
    QList<SeenBox> Take();

  private:
    void Poll();

    QTimer timer_;
    QList<SeenBox> seen_;
};
