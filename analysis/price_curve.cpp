#include "analysis/price_curve.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/explain.h"

namespace analysis {

std::pair<std::int64_t, std::int64_t> DefaultPriceRange(std::int64_t cents) {
    return {std::max(exact::kMinPriceCents, cents / 2), std::min(exact::kMaxPriceCents, 2 * cents)};
}

namespace {

bool ValidPrice(std::int64_t cents) {
    return cents >= exact::kMinPriceCents && cents <= exact::kMaxPriceCents;
}

// One hull vertex's value as a line in the running price p (cents):
// base + slope * p, both in cents and units.
struct ValueLine {
    exact::Integer slope;
    exact::Integer base;
    exact::WholePlan plan;
};

}  // namespace

PriceCurveData SweepPrices(const PriceCurveRequest& request) {
    if (!ValidPrice(request.fromCents) || !ValidPrice(request.toCents) ||
        request.fromCents > request.toCents)
        throw std::invalid_argument("SweepPrices: not a range of prices");
    PriceCurveData data;
    const ExplainedRun run = ExplainRun(request.entries, request.separator);
    data.legacy = LegacyOf(run);
    data.legacyText = run.answer;
    if (data.legacy == SweepPoint::Legacy::kMessage) data.legacyPlan = *AnswerOf(run);

    // The hull does not depend on the prices: any pair the engine takes will
    // do, and the status is the same at every positive price.
    exact::Problem problem;
    problem.entries = request.entries;
    problem.prices = request.prices;
    problem.bounds = request.bounds;
    const bool a = request.product == exact::Product::kA;
    (a ? problem.prices.centsA : problem.prices.centsB) = request.fromCents;
    const exact::Solution solution = exact::Solve(problem);
    data.bestStatus = solution.status;
    if (solution.status != exact::Status::kOptimal) return data;

    const std::int64_t fixed = a ? request.prices.centsB : request.prices.centsA;
    std::vector<ValueLine> lines;
    lines.reserve(solution.hull.size());
    for (const exact::WholePlan& v : solution.hull)
        lines.push_back({a ? v.x : v.y, exact::Integer(fixed) * (a ? v.y : v.x), v});
    const auto valueAt = [&lines](std::size_t i, const exact::Rational& p) {
        return exact::Rational(lines[i].base) + exact::Rational(lines[i].slope) * p;
    };

    const exact::Rational to(request.toCents);
    exact::Rational p(request.fromCents);
    // Best at the start; of equal value the steepest, which stays best
    // just after it.
    std::size_t current = 0;
    exact::Rational best = valueAt(0, p);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const exact::Rational v = valueAt(i, p);
        if (v > best || (v == best && lines[i].slope > lines[current].slope)) {
            best = v;
            current = i;
        }
    }
    const exact::Rational hundred(std::int64_t{100});
    for (;;) {
        // The first steeper line to overtake the current one; of lines that
        // overtake it at the same price, the steepest.
        std::optional<exact::Rational> next;
        std::size_t nextLine = current;
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (lines[j].slope <= lines[current].slope) continue;
            const exact::Rational t(lines[current].base - lines[j].base,
                                    lines[j].slope - lines[current].slope);
            if (t <= p) continue;  // it is below until p: only a steeper tie there, never chosen
            if (!next || t < *next || (t == *next && lines[j].slope > lines[nextLine].slope)) {
                next = t;
                nextLine = j;
            }
        }
        const exact::Rational end = next && *next < to ? *next : to;
        data.pieces.push_back({p / hundred, end / hundred, lines[current].plan});
        if (end == to) break;
        p = end;
        current = nextLine;
    }
    return data;
}

exact::Rational ValueAt(const PriceCurveRequest& request, const exact::Rational& price,
                        const exact::WholePlan& plan) {
    const exact::Rational hundred(std::int64_t{100});
    const bool a = request.product == exact::Product::kA;
    const exact::Rational fixed =
        exact::Rational(a ? request.prices.centsB : request.prices.centsA) / hundred;
    return a ? price * exact::Rational(plan.x) + fixed * exact::Rational(plan.y)
             : fixed * exact::Rational(plan.x) + price * exact::Rational(plan.y);
}

const PricePiece* PieceAt(const PriceCurveData& data, const exact::Rational& price) {
    if (data.pieces.empty()) return nullptr;
    for (const PricePiece& piece : data.pieces)
        if (price < piece.to) return &piece;
    return &data.pieces.back();
}

}  // namespace analysis
