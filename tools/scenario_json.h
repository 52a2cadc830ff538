#pragma once

// The scenario file (analysis/scenario.h) for the page, in the shape of the
// page's view request (tools/view_json.h), so that what is read goes
// straight into the grid, the fields and the next request:
//   {"name": "…", "note": "…",
//    "cells": [eight texts: column 1 rows 1..4, then column 2],
//    "prices": {"a": "18", "b": "11,40"},   texts
//    "expand": "25",                        text
//    "curve": {"product": 0, "department": 0, "from": "30", "to": null,
//              "over": "price", "price": 1,  only over a price (1: kitchens
//              "priceFrom": "6,25", "priceTo": "25"}}  B's), the ends as texts
//                                           0-based; an end null: the default's

#include <string>
#include <string_view>

namespace batch {

// The scenario of a file's text in the shape above, or {"refused": "the
// message naming the file and what is wrong"}.
// The ends of a price's range are written with `separator`, as the page
// shows prices.
std::string ScenarioReadJson(std::string_view text, std::string_view fileName,
                             std::string_view separator = ".");

// The canonical file text of a scenario given in the shape above (the
// expand and the curve's ends as texts or numbers; name, note, prices,
// expand and curve may be left out; a curve with one end only is written
// without its range), or {"failure": "why"} when it is not of
// that shape or a price, E or end of the curve is not valid: a file is
// never written that would not open again.
std::string ScenarioWriteJson(std::string_view request);

}  // namespace batch
