#pragma once

// Where the analysis window goes on the main window's screen: beside the
// main window where the screen has room for it, otherwise right of the
// whole grid (over the main window's edge, clear of the grid and its
// button), otherwise clear of the grid's cells, otherwise the screen's
// whole width; always wholly on the screen, frame included.

#include <QPoint>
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

// `neededWidth`: the narrowest the window may be and still show everything
// without sideways scrolling; `preferred`: the size it asks for where there
// is room. Empty when `main` is on no screen.
std::optional<Placement> PlaceBeside(const QWidget& main, const platform::TStringGrid& grid,
                                     int neededWidth, QSize preferred);

// The size to start with before the window is placed: `preferred`, or nine
// tenths of a smaller screen.
QSize StartingSize(const QScreen* screen, QSize preferred);
