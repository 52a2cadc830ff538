#pragma once

// What the curve over one entry shows, worked out without Qt: the values of
// the program's answer and of the best whole plan at each sampled value of
// the entry, both at the analysis's prices; the stretches where the program's
// run ends in an error, with their names; the view with its value axis fitted
// to the data; the titles, the legend, what pointing at a sample tells, and
// the description a screen reader hears. A front end draws step lines from
// the samples: each value holds until the next sample's entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/numbers.h"
#include "analysis/price_curve.h"
#include "analysis/sweep.h"
#include "exact/whatif.h"

namespace analysis {

// What the curve runs over: one of the eight entries, or one of the two
// prices (the other fixed).
enum class CurveOver { kEntry, kPrice };

struct CurveChoice {
    exact::Product product = exact::Product::kA;
    exact::Department department = exact::Department::kStamping;
    // The range of the entry; empty: DefaultCurveRange of its value.
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    int points = kCurvePoints;
    CurveOver over = CurveOver::kEntry;
    // Over a price: whose, and its range in cents; empty: DefaultPriceRange
    // of the price now.
    exact::Product priceProduct = exact::Product::kA;
    std::optional<std::int64_t> priceFrom = std::nullopt;
    std::optional<std::int64_t> priceTo = std::nullopt;
};

// The default range of a curve over an entry now at `value`: half to twice
// it, 0 to 100 for an entry of 0.
std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value);

// An end of the curve's range as typed in a text field (the page's): a
// whole number that fits 32 bits, a sign and spaces around it allowed;
// nothing for any other text.
std::optional<std::int32_t> ParseCurveBound(std::string_view text);

struct Curve {
    CurveOver over = CurveOver::kEntry;
    // The entry's curve: planned whichever the curve runs over, so that its
    // range stays at hand; swept only when it is the one shown.
    SweepRequest request;
    std::int32_t current = 0;  // the entry's value now, marked on the curve
    // The request and the current value are those of the grid's entries:
    // false after a bad entry, where there is no curve.
    bool defined = false;
    // The points were swept (SweepCurve): a thousand runs and best plans,
    // made only for a curve somebody looks at.
    bool swept = false;
    std::vector<SweepPoint> points;
    // Over a price: its request, the price now (cents) and its pieces.
    PriceCurveRequest priceRequest;
    std::int64_t currentCents = 0;
    PriceCurveData price;
};

// The curve for `problem` (its entries and prices) over the chosen entry,
// its request and current value only, not swept; the answers' texts will
// have the format's separator, as the box writes them.
Curve PlanCurve(const exact::Problem& problem, const CurveChoice& choice, const Format& format);
// Sweeps a defined curve's points, once.
void SweepCurve(Curve& curve);
// PlanCurve, swept.
Curve MakeCurve(const exact::Problem& problem, const CurveChoice& choice, const Format& format);
// Whether two curves are over the same inputs, so that the points of one
// stand for the other.
bool SameInputs(const Curve& a, const Curve& b);

// Whether a range the user chose still stands for `curve`, planned over it,
// when the entry was at `before` as the curve was last shown: it does unless
// the entry has since moved out of it. A range chosen away from the entry
// stays while the entry stays; once the entry leaves the range, the curve
// follows the entry again, so its current value is on it.
bool KeepsChosenRange(const Curve& curve, std::int32_t before);

struct CurveSample {
    std::int32_t entry = 0;
    double at = 0;                      // across: the entry, or the price in currency units
    std::optional<double> answerValue;  // currency units; empty where the run ends in an error
    std::optional<double> bestValue;    // empty where there is no best plan
    bool same = false;                  // both there and equal: the lines run together
};
// What pointing at a sample tells (both plans and their values) is made on
// demand, for the one sample under the pointer: SweepPointText
// (whatif_report.h) of the curve's point at the same index.

struct CurveGap {
    double from = 0;  // the stretch of entries where the run ends in this error
    double to = 0;
    std::string name;  // "деление на ноль"
};

struct CurveModel {
    std::string title;   // which entry, over which range, at which prices
    std::string xTitle;  // "Штамповка, Кухни В"
    std::string yTitle;  // "Стоимость при ценах 15 и 12,5"
    WorldRect view;      // entries across, values up, fitted to the samples
    std::vector<CurveSample> samples;
    std::vector<CurveGap> gaps;
    std::int32_t current = 0;  // the entry now
    double currentAt = 0;      // across: the entry or the price now
    std::string currentLabel;  // "сейчас 61"
    // Straight lines from sample to sample (over a price), not steps.
    bool joined = false;
    // Its two lines, as the chart's legend is made (kAnswerCurve, kBestCurve).
    std::vector<LegendEntry> legend;
    std::string description;
    // Why there is no curve (after a bad entry), or empty.
    std::string unavailable;
};

CurveModel MakeCurveModel(const Curve& curve, const Format& format);

// What pointing at a price curve tells at `at` (currency units, rounded to
// the cent and kept within the range): the price, both plans and values.
std::string PriceCurvePointText(const Curve& curve, double at, const Format& format);

// The range of a price as typed: a price the engine takes ("7,5", "30").
std::optional<std::int64_t> ParsePriceBound(std::string_view text);

}  // namespace analysis
