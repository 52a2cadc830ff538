#include "window/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/gui/string_grid.h"

namespace {

// Between the main window's frame and this one's.
constexpr int kGap = 12;

}  // namespace

Placement ChoosePlacement(const PlacementRoom& placement, int neededWidth, QSize preferred) {
    const QRect& room = placement.screen;
    const QRect& mainFrame = placement.mainFrame;
    const QSize& decoration = placement.decoration;
    const int neededOuter = neededWidth + decoration.width();
    const int preferredOuter = preferred.width() + decoration.width();
    const int height = std::min(preferred.height() + decoration.height(), room.height());
    const int top = std::max(room.top(), std::min(mainFrame.top(), room.bottom() + 1 - height));
    const auto at = [&](int left, int width) {
        return Placement{QPoint(left, top), QSize(width, height) - decoration};
    };

    // Beside the main window, right of it, else left of it: the grid stays
    // in sight whole.
    const int rightOfMain = mainFrame.right() + 1 + kGap;
    if (room.right() + 1 - rightOfMain >= neededOuter)
        return at(rightOfMain, std::min(preferredOuter, room.right() + 1 - rightOfMain));
    const int leftOfMain = mainFrame.left() - kGap;
    if (leftOfMain - room.left() >= neededOuter) {
        const int width = std::min(preferredOuter, leftOfMain - room.left());
        return at(leftOfMain - width, width);
    }
    // Over the main window's edge: right of the whole grid and its button,
    // else right of the grid's cells.
    for (const int left :
         {placement.gridRight + 1 + kGap / 2, placement.cellsRight + 1 + kGap / 2}) {
        if (room.right() + 1 - left >= neededOuter)
            return at(left, std::min(preferredOuter, room.right() + 1 - left));
    }
    // No room anywhere clear of the cells: the screen's whole width.
    return at(room.left(), std::min(preferredOuter, room.width()));
}

std::optional<Placement> PlaceBeside(const QWidget& main, const platform::TStringGrid& grid,
                                     int neededWidth, QSize preferred) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) return std::nullopt;
    PlacementRoom room;
    // A little inside the screen's area: the window manager's frame is known
    // only from the main window, and scaled pixels round.
    room.screen = screen->availableGeometry().adjusted(0, 0, -2, -2);
    room.mainFrame = main.frameGeometry();
    // The frame this window will get: the one the main window has.
    room.decoration = room.mainFrame.size() - main.size();
    const QAbstractItemModel& model = *grid.model();
    const QModelIndex lastCell = model.index(model.rowCount() - 1, model.columnCount() - 1);
    room.cellsRight =
        grid.viewport()->mapToGlobal(grid.visualRect(lastCell).topRight()).x() + grid.frameWidth();
    room.gridRight = grid.mapToGlobal(QPoint(grid.width() - 1, 0)).x();
    return ChoosePlacement(room, neededWidth, preferred);
}

QSize StartingSize(const QScreen* screen, QSize preferred) {
    if (screen == nullptr) return preferred;
    const QRect room = screen->availableGeometry();
    return {std::min(preferred.width(), room.width() * 9 / 10),
            std::min(preferred.height(), room.height() * 9 / 10)};
}
