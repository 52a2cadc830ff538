#pragma once

// Everything a front end shows of the grid's entries, worked out in one go
// from the eight cell texts and the user's what-if choices: the run
// explained, the exact solution at the chosen prices, the summary and the
// table of candidates, the chart and its description, the stability of the
// best plan, what more capacity would bring and the curve over one entry
// (swept only when asked: it is most of a key's work).
// Qt-free, so that one key typed can be timed and tested without a window,
// and a page in a browser shows the very same.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/curve_model.h"
#include "analysis/departments.h"
#include "analysis/explain.h"
#include "analysis/orders.h"
#include "analysis/report.h"
#include "analysis/sweep.h"
#include "analysis/whatif_report.h"

namespace analysis {

// The fields a front end refused as typed: the what-if parts are then at
// the settings' values, the last it accepted.
struct Refusals {
    exact::PriceError priceA = exact::PriceError::kNone;
    exact::PriceError priceB = exact::PriceError::kNone;
    bool expand = false;
    bool curveFrom = false;
    bool curveTo = false;
    // The ends of a curve over a price, typed on the page.
    exact::PriceError curvePriceFrom = exact::PriceError::kNone;
    exact::PriceError curvePriceTo = exact::PriceError::kNone;
    // The orders' and demand's fields, in OrderField order.
    std::array<QuantityError, kOrderFields> orders{};
};

struct Settings {
    exact::Prices prices = kProgramPrices;
    std::int32_t expandPercent = exact::kDefaultExpandPercent;
    // Committed orders and demand; none: the program's own question.
    exact::Bounds bounds;
    CurveChoice curve;
    // Sweep the curve's points too: only for a curve that is shown (its
    // tab, a print, a PDF); AddCurve sweeps it later otherwise.
    bool withCurve = false;
    // How every number of the view is written, the run's answer too.
    Format format;
    Refusals refused;
    // The scenario open in the front end, if any: its name becomes the
    // report's title and its note is said under the headline.
    std::string scenarioName;
    std::string scenarioNote;
};

struct View {
    // What the view was made with; its numbers are in settings.format.
    Settings settings;
    // While a field is refused: what the front end shows beside it (the
    // reason and what is shown instead), one line a field, for the top of
    // every copy, PDF and print; empty otherwise.
    std::string refusedNote;
    Analysis analysis;
    Report report;
    // The rest is empty, or not made, after a bad entry.
    std::optional<ChartModel> chart;
    // What a screen reader hears of the chart (after a bad entry, why there
    // is none).
    std::string chartDescription;
    Stability stability;
    exact::Expansions expansions{};
    exact::CapacityRanges ranges{};
    DepartmentsTable departments;
    // Planned in every view, swept (points and model) only when asked.
    Curve curve;
    CurveModel curveModel;
};

View MakeView(const plan::CellReader& cellText, const Settings& settings);

// Sweeps the view's curve and makes its model, if it has one not yet swept:
// the same as a view made withCurve.
void AddCurve(View& view);

// Takes `previous`'s swept curve into `view` where both are over the same
// inputs, so that a key that changes nothing of the curve sweeps nothing;
// true when it did.
bool KeepCurve(View& view, View& previous);

// The refusedNote of a view, from its settings: a front end that refuses a
// field without making the view again sets settings.refused and this.
std::string RefusedNote(const View& view);

// Everything the view says in words, for the clipboard: a refused field
// first, the summary, the stability of the best plan, the departments'
// table and the candidates' table, a TAB between cells.
std::string ViewAsText(const View& view);

}  // namespace analysis
