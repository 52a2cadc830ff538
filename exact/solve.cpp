#include "exact/solve.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "exact/best.h"
#include "exact/fractional.h"

namespace exact {

namespace {

// Status before anything else; false for a problem with a best plan.
bool Classify(const Entries& entries, Solution& solution) {
    for (const Product p : kAllProducts)
        for (const Department d : kAllDepartments)
            if (EntryOf(entries, p, d) < 0) {
                solution.status = Status::kNotApplicable;
                solution.negativeProduct = p;
                solution.negativeDepartment = d;
                return true;
            }
    bool limitedA = false;
    bool limitedB = false;
    for (const Department d : kAllDepartments) {
        limitedA = limitedA || EntryOf(entries, Product::kA, d) > 0;
        limitedB = limitedB || EntryOf(entries, Product::kB, d) > 0;
    }
    if (limitedA && limitedB) return false;
    solution.status = Status::kUnbounded;
    solution.unboundedA = !limitedA;
    solution.unboundedB = !limitedB;
    return true;
}

// Values in cents fit 64 bits: every allowed x is at most nA P / 100 <
// 2^31 * 11 < 2.37e10, y alike, and prices at most 1e8 cents, so
// p_A x + p_B y < 2 * 2.37e18 < 2^63.
static_assert(kMaxPriceCents <= 100'000'000 && kMaxCapacityPercent <= 1100);
std::int64_t ValueOf(const Prices& prices, Point p) {
    return ValueCents(prices, {p.x, p.y});
}

// A nonnegative fraction n / d (d > 0) for comparisons.
struct Ratio {
    Int128 n, d;
};
bool Less(Ratio p, Ratio q) {
    return Mul(p.n, q.d) < Mul(q.n, p.d);  // both below 2^63 * 2^36 here
}

// The range of the price of one product over which `best` stays a best plan:
// the other's price fixed, with `toward` the neighbours' offsets from it in
// (this product, other product) order. Best stays best while
// p dx + other dy <= 0 for both neighbours.
PriceRange RangeOf(std::int64_t otherCents,
                   const std::array<std::pair<std::int64_t, std::int64_t>, 2>& toward,
                   int neighbours) {
    // Bounds in cents: numerators below 2^27 * 2^36, denominators below 2^36.
    Ratio low{0, 1};
    std::optional<Ratio> high;
    for (int i = 0; i < neighbours; ++i) {
        const auto [dx, dy] = toward[static_cast<std::size_t>(i)];
        if (dx > 0) {
            const Ratio bound{Mul(-Int128{otherCents}, dy), dx};  // p <= -other dy / dx
            if (!high || Less(bound, *high)) high = bound;
        } else if (dx < 0) {
            const Ratio bound{Mul(Int128{otherCents}, dy), -Int128{dx}};  // p >= other dy / -dx
            if (Less(low, bound)) low = bound;
        }
    }
    PriceRange range;
    range.low = MakeRational(low.n, Mul(low.d, 100));
    if (high) range.high = MakeRational(high->n, Mul(high->d, 100));
    return range;
}

// How far each price may move: the slopes of the two hull edges at the best
// plan bound it.
void SetPriceRanges(const Problem& problem, Solution& solution) {
    const std::vector<WholePlan>& hull = solution.hull;
    const auto at = std::find(hull.begin(), hull.end(), solution.best);
    if (at == hull.end()) throw std::logic_error("exact: the best plan is not a hull vertex");
    const std::size_t n = hull.size();
    const auto i = static_cast<std::size_t>(at - hull.begin());
    std::array<std::pair<std::int64_t, std::int64_t>, 2> forA{};
    std::array<std::pair<std::int64_t, std::int64_t>, 2> forB{};
    int neighbours = 0;
    if (n > 1) {
        for (const WholePlan& w : {hull[(i + n - 1) % n], hull[(i + 1) % n]}) {
            const std::int64_t dx = w.x - solution.best.x;
            const std::int64_t dy = w.y - solution.best.y;
            forA[static_cast<std::size_t>(neighbours)] = {dx, dy};
            forB[static_cast<std::size_t>(neighbours)] = {dy, dx};
            ++neighbours;
        }
    }
    solution.rangeA = RangeOf(problem.prices.centsB, forA, neighbours);
    solution.rangeB = RangeOf(problem.prices.centsA, forB, neighbours);
}

Solution Best(const Problem& problem, bool everything) {
    CheckProblem(problem);
    Solution solution;
    if (Classify(problem.entries, solution)) return solution;
    const Points candidates = HullCandidates(WholeLimits(problem));
    const BestPoint best = BestAmong(problem.prices, candidates);
    solution.best = {best.plan.x, best.plan.y};
    solution.valueCents = best.valueCents;
    if (!everything) return solution;

    solution.hull = ConvexHull(candidates);
    SetPriceRanges(problem, solution);
    solution.fractional = FractionalBest(problem);
    return solution;
}

}  // namespace

BestPoint BestAmong(const Prices& prices, const Points& candidates) {
    BestPoint best{candidates.front(), ValueOf(prices, candidates.front())};
    for (const Point p : candidates) {
        const std::int64_t value = ValueOf(prices, p);
        if (Better(value, p.x, best.valueCents, best.plan.x)) best = {p, value};
    }
    return best;
}

BestPoint BestWithin(const Prices& prices, const Limits& limits) {
    return BestAmong(prices, HullCandidates(limits));
}

Solution Solve(const Problem& problem) {
    return Best(problem, true);
}

Solution SolveBest(const Problem& problem) {
    return Best(problem, false);
}

}  // namespace exact
