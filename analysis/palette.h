#pragma once

// The colours of the analysis, one table for every picture and front end:
// the chart, the curve, the tables' verdicts, the printed page and the web
// page. Qt-free: a front end turns each into its own colour type.

#include <array>
#include <cstdint>

#include "exact/problem.h"

namespace analysis::palette {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t alpha = 255;
};

// Department lines in four hues that stay apart from each other and from
// the markers: blue, green, purple, brown.
inline constexpr std::array<Colour, exact::kDepartments> kDepartments = {
    Colour{0x1f, 0x77, 0xb4}, Colour{0x3b, 0x7a, 0x1f}, Colour{0x81, 0x59, 0xb0},
    Colour{0x8c, 0x56, 0x4b}};
constexpr Colour Department(exact::Department department) {
    return kDepartments[exact::Index(department)];
}

inline constexpr Colour kText{0x26, 0x32, 0x38};
inline constexpr Colour kMuted{0x60, 0x6b, 0x75};
inline constexpr Colour kBackground{0xfa, 0xfb, 0xfc};
inline constexpr Colour kGrid{0xe6, 0xe9, 0xed};
inline constexpr Colour kAxis{0x45, 0x4f, 0x5a};
inline constexpr Colour kRule{0xc8, 0xce, 0xd4};
// White: the plot inside the axes and the printed page.
inline constexpr Colour kPaper{0xff, 0xff, 0xff};
// Behind a label on the plot, so that lines under it still show a little.
inline constexpr Colour kLabelBackground{0xff, 0xff, 0xff, 215};
// The frame around the plot, a shade darker than its grid.
inline constexpr Colour kFrame{0xc8, 0xcb, 0xce};
// Something wrong: a note above the chart, a bad entry, the bottleneck.
inline constexpr Colour kWarning{0x8e, 0x24, 0x1b};

inline constexpr Colour kRegion{66, 133, 244, 46};
// The integer hull: a light fill under the region's shading and a darker outline.
inline constexpr Colour kHullFill{0x66, 0x99, 0xcc, 38};
inline constexpr Colour kHullOutline{0x2f, 0x5f, 0x8f};
inline constexpr Colour kWholePlanDot{0x9a, 0xa5, 0xb1};
inline constexpr Colour kCorner{0x55, 0x5f, 0x68};
inline constexpr Colour kKept{0x26, 0x32, 0x38};
inline constexpr Colour kDropped{0xd3, 0x2f, 0x2f};
inline constexpr Colour kValueLine{0xb0, 0x80, 0x00};
// The orders' and demand's bounds: dashed lines and their labels, a dark
// teal apart from the departments' colours, that reads on white at 4.5:1.
inline constexpr Colour kBoundLine{0x00, 0x69, 0x6b};
// The value line's equation: a darker amber, that reads on white and on the
// region's shading at 4.5:1.
inline constexpr Colour kValueLineLabel{0x8a, 0x64, 0x00};
// The program's answer (a ring on the chart, a line on the curve) and the
// best whole plan (a star on the chart; on the curve a green that reads on
// white where the star's amber would not).
inline constexpr Colour kAnswer{0xd8, 0x1b, 0x60};
inline constexpr Colour kBest{0xff, 0xb3, 0x00};
inline constexpr Colour kBestCurve{0x1b, 0x7a, 0x3a};
// The star's outline, and its label, in darker ambers that read on white.
inline constexpr Colour kBestOutline{0x96, 0x69, 0x00};
inline constexpr Colour kBestLabel{0x9f, 0x70, 0x00};
// Where the program's run ends in an error, on the curve.
inline constexpr Colour kErrorStretch{0xd3, 0x2f, 0x2f, 40};
inline constexpr Colour kErrorText{0xb7, 0x1c, 0x1c};

// The page's focus ring and its selected cells (the window takes the
// system's).
inline constexpr Colour kFocus{0x1a, 0x5f, 0xb4};
inline constexpr Colour kSelected{0xd7, 0xe6, 0xfa};

// Two scenarios on one chart: a blue and an orange that stay apart for
// the colour-blind too; the outlines and labels read on white at 4.5:1.
inline constexpr Colour kScenarioA{0x1a, 0x5f, 0xb4};
inline constexpr Colour kScenarioAFill{0x1a, 0x5f, 0xb4, 46};
inline constexpr Colour kScenarioB{0xb3, 0x4d, 0x00};
inline constexpr Colour kScenarioBFill{0xe6, 0x6a, 0x00, 56};

// The verdicts of the tables.
inline constexpr Colour kVerdictKept{0x1b, 0x5e, 0x20};
inline constexpr Colour kVerdictDropped{0xb7, 0x1c, 0x1c};
inline constexpr Colour kVerdictNone{0x75, 0x75, 0x75};

}  // namespace analysis::palette
