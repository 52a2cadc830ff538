// The floors for the start-up benchmark (bench/startup.sh): the least a Qt
// Widgets program does to put a window of the main window's size on screen.
// With --stock-widgets the window also holds a plain QTableView and
// QPushButton where the main window has its grid and button, which shows how
// much of the main window's start-up Qt's own widgets take.

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool stockWidgets = argc > 1 && std::strcmp(argv[1], "--stock-widgets") == 0;
    QWidget window;
    window.setWindowTitle(stockWidgets ? QStringLiteral("StockWidgets")
                                       : QStringLiteral("EmptyWindow"));
    window.resize(388, 214);
    if (stockWidgets) {
        (new QTableView(&window))->setGeometry(8, 8, 361, 153);
        (new QPushButton(QStringLiteral("OK"), &window))->setGeometry(296, 168, 75, 25);
    }
    window.show();
    return application.exec();
}
