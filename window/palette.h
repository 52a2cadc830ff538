#pragma once

// The analysis's colours (analysis/palette.h) as Qt takes them: the one
// place where the window turns a colour of the palette into its own.

#include <QColor>
#include <QString>

#include "analysis/palette.h"

inline QColor ToQColor(analysis::palette::Colour colour) {
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

// "#8e241b", for a style sheet or rich text; opaque colours only.
inline QString CssColour(analysis::palette::Colour colour) {
    return ToQColor(colour).name(QColor::HexRgb);
}
