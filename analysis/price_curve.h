#pragma once

// The data of a curve over one price: as the price of one product runs over
// a range (the other fixed, the orders' and demand's bounds kept), the value
// of the program's answer and of the best whole plan.
//
// The program's answer is chosen at its own prices whatever the analysis's
// are, so its plan is one plan and its value a straight line in the price.
// The best whole plan's value is the upper envelope of the lines of the
// integer hull's vertices (every best plan at a positive price is one of
// them), so it is piecewise linear and convex, and its break points are
// exact fractions; nothing is sampled.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/sweep.h"
#include "exact/whatif.h"

namespace analysis {

struct PriceCurveRequest {
    // The entries, the prices (the running one at its value now) and the
    // bounds; today's capacities.
    exact::Entries entries{};
    exact::Prices prices = kProgramPrices;
    exact::Bounds bounds;
    exact::Product product = exact::Product::kA;  // whose price runs
    std::int64_t fromCents = 0;                   // valid prices, from <= to
    std::int64_t toCents = 0;
    std::string separator = ".";  // the box's, for the answer's text
    friend bool operator==(const PriceCurveRequest&, const PriceCurveRequest&) = default;
};

// The price running from `from` to `to` (currency units) with `plan` best.
struct PricePiece {
    exact::Rational from;
    exact::Rational to;
    exact::WholePlan plan;
};

struct PriceCurveData {
    // The program's run, as its box shows it.
    SweepPoint::Legacy legacy = SweepPoint::Legacy::kMessage;
    std::string legacyText;
    exact::WholePlan legacyPlan;  // kMessage only

    exact::Status bestStatus = exact::Status::kOptimal;
    // kOptimal: increasing, each from where the one before ends, the first
    // from the range's start, the last to its end; neighbours differ in plan.
    // A range of one price has one piece.
    std::vector<PricePiece> pieces;
};

// The default range of a price now at `cents`: half to twice it, within the
// prices the engine takes.
std::pair<std::int64_t, std::int64_t> DefaultPriceRange(std::int64_t cents);

PriceCurveData SweepPrices(const PriceCurveRequest& request);

// The prices of the request with the running one at `price` (currency
// units), and the value of a plan there, exactly, in currency units.
exact::Rational ValueAt(const PriceCurveRequest& request, const exact::Rational& price,
                        const exact::WholePlan& plan);

// The piece whose plan is best at `price` (within the range): at a break
// point the one that begins there; null without a best plan.
const PricePiece* PieceAt(const PriceCurveData& data, const exact::Rational& price);

}  // namespace analysis
