#pragma once

// Two scenarios compared (analysis/compare.h) in the page's view document,
// and the pixels of their one chart for the page's layout request.

#include "analysis/compare.h"
#include "tools/json_writer.h"

namespace batch {

// {"title", "headers", "rows": [{"label", "cells", "differs"}], "sentence",
//  "differences", "chart": null | {"title", "view", "regions": [{"name",
//  "fill", "outline", "polygon", "unbounded", "best", "bestLabel"}], "notes",
//  "legend", "description"}, "text"}
void WriteComparison(Writer& w, const analysis::Comparison& comparison);

// {"plot", "ticks": {"x", "y"}, "labels": [{"text", "colour", "box", "size"}]}
void WriteCompareLayout(Writer& w, const analysis::CompareChart& chart, double width, double height,
                        double fontSize, const analysis::Format& format);

}  // namespace batch
