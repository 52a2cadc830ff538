#pragma once

// Where the analysis window goes on the main window's screen, each time it
// is opened: beside the main window where the screen has room for it (right
// of it, else left of it), otherwise right of the whole grid (over the main
// window's edge, clear of the grid and its button), otherwise right of the
// grid's cells, otherwise the screen's whole width; always wholly on the
// screen, frame included.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QScreen;
class QWidget;

namespace platform {
class TStringGrid;
}

struct Placement {
    QPoint frameTopLeft;  // move() places a window by its frame
    QSize size;           // without the frame, as resize() takes it
};

// What the choice depends on, in the screen's coordinates.
struct PlacementRoom {
    QRect screen;        // the screen's available area
    QRect mainFrame;     // the main window with its frame
    QSize decoration;    // a frame's size less its window's
    int gridRight = 0;   // the grid's right edge, its scroll bar included
    int cellsRight = 0;  // the right edge of the grid's last column
};

// `neededWidth`: the narrowest the window may be and still show everything
// without sideways scrolling; `preferred`: the size it asks for where there
// is room.
Placement ChoosePlacement(const PlacementRoom& placement, int neededWidth, QSize preferred);

// The same for the main window and its grid as they are now; empty when
// `main` is on no screen.
std::optional<Placement> PlaceBeside(const QWidget& main, const platform::TStringGrid& grid,
                                     int neededWidth, QSize preferred);

// The size to start with before the window is placed: `preferred`, or nine
// tenths of a smaller screen.
QSize StartingSize(const QScreen* screen, QSize preferred);
