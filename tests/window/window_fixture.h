#pragma once

// What the main window's tests and the analysis window's tests share: the
// main window, shown and active and watched for boxes, and the steps a user
// takes in its grid.

#include <QAccessible>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTest>
#include <array>
#include <memory>

#include "modal_watch.h"
#include "platform/gui/application.h"
#include "window/main_window.h"

// The eight data cells, in the order a run reads them.
using Entries = std::array<QString, 8>;

inline constexpr std::array<std::array<int, 2>, 8> kDataCells = {
    {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}};

// Entries (product A, product B) per department: (61, 60), (85, 51), (32, 0)
// and (0, 37); the best plan is 32 units of A and 28 of B.
inline const Entries kWorkedExample = {"61", "85", "32", "0", "60", "51", "0", "37"};

// The widget of type W inside `root` that a screen reader finds by the name
// `name` (a button by its caption without the mnemonic's mark); null when
// there is none.
template <class W>
W* Named(const QWidget* root, const QString& name) {
    const QList<W*> found = root->findChildren<W*>();
    for (W* widget : found) {
        if (widget->accessibleName() == name) return widget;
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible != nullptr && accessible->text(QAccessible::Name) == name) return widget;
    }
    return nullptr;
}

// A second base of a test class, beside QObject: the class's init() opens
// the window and its cleanup() closes it, after checking the boxes its own
// way.
class MainWindowFixture {
  protected:
    void OpenMainWindow();
    // Destroys the window, then the watch.
    void CloseMainWindow();

    platform::TStringGrid* Grid() const { return form_->StringGrid1; }
    QModelIndex Index(int column, int row) const { return Grid()->model()->index(row, column); }
    void ClickCell(int column, int row);
    // Types `text` key by key into whichever widget has the focus.
    static void Type(const QString& text);
    void SetEntries(const Entries& entries);
    // Types each entry into its cell and commits it with Enter, except the
    // last, which is left in the editor.
    void TypeEntries(const Entries& entries);
    // The texts of all cells, row by row.
    QList<QStringList> AllCells() const;

    std::unique_ptr<ModalWatch> watch_;
    std::unique_ptr<TForm1> form_;
};

// The main of each window test program: as QTEST_MAIN, but with the
// program's own application object, set up as the program sets it up, on
// Qt's offscreen platform unless one is set.
template <class Suite>
int RunWindowSuite(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    application.Initialize();
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}
