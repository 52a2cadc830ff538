#include "window/window_placement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/gui/string_grid.h"

namespace {

// Between the main window's frame and this one's.
constexpr int kGap = 12;

}  // namespace

std::optional<Placement> PlaceBeside(const QWidget& main, const platform::TStringGrid& grid,
                                     int neededWidth, QSize preferred) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) return std::nullopt;
    // A little inside the screen's area: the window manager's frame is known
    // only from the main window, and scaled pixels round.
    const QRect room = screen->availableGeometry().adjusted(0, 0, -2, -2);
    const QRect mainFrame = main.frameGeometry();
    // The frame this window will get: the one the main window has.
    const QSize decoration = mainFrame.size() - main.size();
    const int neededOuter = neededWidth + decoration.width();

    // Beside the main window where there is room; else right of the whole
    // grid, over the main window's edge but clear of the grid and its
    // button; else right of the grid's cells; else the screen's whole width.
    const QAbstractItemModel& model = *grid.model();
    const QModelIndex lastCell = model.index(model.rowCount() - 1, model.columnCount() - 1);
    const int cellsRight =
        grid.viewport()->mapToGlobal(grid.visualRect(lastCell).topRight()).x() + grid.frameWidth();
    const int gridRight = grid.mapToGlobal(QPoint(grid.width() - 1, 0)).x();
    int left = room.left();
    for (const int candidate :
         {mainFrame.right() + 1 + kGap, gridRight + 1 + kGap / 2, cellsRight + 1 + kGap / 2}) {
        if (room.right() + 1 - candidate >= neededOuter) {
            left = candidate;
            break;
        }
    }
    const QSize outer(std::min(preferred.width() + decoration.width(), room.right() + 1 - left),
                      std::min(preferred.height() + decoration.height(), room.height()));
    const int top =
        std::max(room.top(), std::min(mainFrame.top(), room.bottom() + 1 - outer.height()));
    return Placement{QPoint(left, top), outer - decoration};
}

QSize StartingSize(const QScreen* screen, QSize preferred) {
    if (screen == nullptr) return preferred;
    const QRect room = screen->availableGeometry();
    return {std::min(preferred.width(), room.width() * 9 / 10),
            std::min(preferred.height(), room.height() * 9 / 10)};
}
