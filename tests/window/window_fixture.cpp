#include "window_fixture.h"

#include <QApplication>
#include <QTest>

void MainWindowFixture::OpenMainWindow() {
    // Watching from before the window exists: a box its creation opened
    // would otherwise block the test.
    watch_ = std::make_unique<ModalWatch>();
    form_ = std::make_unique<TForm1>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowFixture::CloseMainWindow() {
    form_.reset();
    watch_.reset();
}

void MainWindowFixture::ClickCell(int column, int row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->visualRect(Index(column, row)).center());
}

void MainWindowFixture::Type(const QString& text) {
    for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void MainWindowFixture::SetEntries(const Entries& entries) {
    for (std::size_t i = 0; i < kDataCells.size(); ++i)
        Grid()->SetCells(kDataCells[i][0], kDataCells[i][1], entries[i]);
}

void MainWindowFixture::TypeEntries(const Entries& entries) {
    for (std::size_t i = 0; i < kDataCells.size(); ++i) {
        ClickCell(kDataCells[i][0], kDataCells[i][1]);
        Type(entries[i]);
        if (i + 1 < kDataCells.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Enter commits through a queued call; let it run, as it would
            // long before a user's next click.
            QCoreApplication::processEvents();
        }
    }
}

QList<QStringList> MainWindowFixture::AllCells() const {
    QList<QStringList> rows;
    for (int row = 0; row < Grid()->RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Grid()->ColCount(); ++column)
            cells.append(Grid()->Cells(column, row));
        rows.append(cells);
    }
    return rows;
}
