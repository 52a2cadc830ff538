#include "exact/solve.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "exact/best.h"
#include "exact/capacity.h"
#include "exact/fractional.h"

namespace exact {

namespace {

// Status before anything else; false for a problem with a best plan.
bool Classify(const Problem& problem, Solution& solution) {
    const Entries& entries = problem.entries;
    for (const Product p : kAllProducts)
        for (const Department d : kAllDepartments)
            if (EntryOf(entries, p, d) < 0) {
                solution.status = Status::kNotApplicable;
                solution.negativeProduct = p;
                solution.negativeDepartment = d;
                return true;
            }
    // A department's load only grows with either product, so the least plan
    // the bounds allow is the one to try.
    const Origin origin = OriginOf(problem);
    if (origin.x != 0 || origin.y != 0)
        for (const Department d : kAllDepartments)
            if (!DepartmentAllows(problem, d, {origin.x, origin.y})) {
                solution.status = Status::kInfeasible;
                solution.overloadedDepartment = d;
                solution.overload = Load(entries, d, {origin.x, origin.y});
                return true;
            }
    bool limitedA = problem.bounds.maxA.has_value();
    bool limitedB = problem.bounds.maxB.has_value();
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
// 2^31 * 11 < 2.37e10 (or a greatest quantity, below 2^31), y alike, and prices at most 1e8 cents,
// so p_A x + p_B y < 2 * 2.37e18 < 2^63.
static_assert(kMaxPriceCents <= 100'000'000 && kMaxCapacityPercent <= 1100);
std::int64_t ValueOf(const Prices& prices, Point p) {
    return ValueCents(prices, {p.x, p.y});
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
    if (Classify(problem, solution)) return solution;
    const Limits limits = WholeLimits(problem);
    // Back from the origin of the bounds: both coordinates and the value.
    const Origin origin = OriginOf(problem);
    const auto set = [&](const BestPoint& best) {
        solution.best = {best.plan.x + origin.x, best.plan.y + origin.y};
        solution.valueCents = best.valueCents + ValueCents(problem.prices, {origin.x, origin.y});
    };
    if (!everything) {
        set(BestWithin(problem.prices, limits));
        return solution;
    }
    const Points candidates = HullCandidates(limits);
    set(BestAmong(problem.prices, candidates));
    solution.hull = ConvexHull(candidates);
    if (origin.x != 0 || origin.y != 0)
        for (WholePlan& vertex : solution.hull) vertex = {vertex.x + origin.x, vertex.y + origin.y};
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

namespace {

// The columns of a piece of limit l (b > 0) that can hold its best plan.
// Along the piece the plan of column x is worth v(x) = p_A x + p_B floor((c
// - a x) / b), at most the line's own u(x) = (p_A b x + p_B (c - a x)) / b,
// which moves by s / b a column, s = p_A b - p_B a; at the end the line
// favours, v falls short of u by p_B rho / b, rho = (c - a x) mod b, below
// p_B. A column further from that end than p_B rho / s columns has u, and so
// v, at most the end's v: for s > 0 such a column, with less A, cannot beat
// the right end (at equal value less A loses); for s < 0 only a column whose
// u is below the left end's v is left out, as one of equal value and more A
// would win. So the recursion runs over a handful of columns at the favoured
// end instead of the piece's up to 2^35; s = 0 keeps the whole piece.
// Bounds: p_B rho < 2^27 * 2^31 and |s| < 2^58, so every step fits 64 bits.
std::pair<Int128, Int128> Window(const Prices& prices, const Limit& l, Int128 low, Int128 high) {
    const Int128 s = Sub(Mul(prices.centsA, l.b), Mul(prices.centsB, l.a));
    const auto rho = [&](Int128 x) {
        const Int128 r = Sub(l.c, Mul(l.a, x));
        return Sub(r, Mul(FloorDiv128(r, l.b), l.b));
    };
    if (s > 0) {
        const Int128 reach = CeilDiv128(Mul(prices.centsB, rho(high)), s) - 1;
        if (reach < high - low) low = high - std::max<Int128>(reach, 0);
    } else if (s < 0) {
        const Int128 reach = FloorDiv128(Mul(prices.centsB, rho(low)), -s);
        if (reach < high - low) high = low + reach;
    }
    return {low, high};
}

// The best of the hull's candidates without those of every piece of the
// upper boundary: a piece's plans are worth at most the most value along
// its own line over its columns, reached at one end, so a piece whose most
// falls short of the best plan found so far holds nothing better (at equal
// value it is kept: a plan there may have more A). The pieces are taken
// from the most promising down.
BestPoint BestOfPieces(const Prices& prices, const Limits& limits) {
    const Int128 xMax = XMax(limits);
    BestPoint best{{0, 0}, 0};
    const Point end{ToInt64(xMax), 0};
    if (const std::int64_t value = ValueOf(prices, end); Better(value, end.x, 0, 0))
        best = {end, value};
    struct Piece {
        int line;
        Int128 low, high;
        // The most value over the piece's fractional plans: over / b, with
        // over = p_A x b + p_B (c - a x) at the better end, below 2^94.
        Int128 over;
    };
    std::array<Piece, kMaxLimits> pieces{};
    int count = 0;
    const Int128 pA = prices.centsA;
    const Int128 pB = prices.centsB;
    for (int i = 0; i < limits.count; ++i) {
        const Limit& l = limits[i];
        if (l.b == 0) continue;
        Int128 low = 0;
        Int128 high = 0;
        if (!PieceOf(limits, i, xMax, &low, &high)) continue;
        const auto at = [&](Int128 x) {
            return Add(Mul(Mul(pA, x), l.b), Mul(pB, Sub(l.c, Mul(l.a, x))));
        };
        pieces[static_cast<std::size_t>(count++)] = {i, low, high, std::max(at(low), at(high))};
    }
    // At most six: insertion, most value first.
    const auto before = [&](const Piece& p, const Piece& q) {
        return CompareProducts(p.over, limits[q.line].b, q.over, limits[p.line].b) > 0;
    };
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && before(pieces[static_cast<std::size_t>(j)],
                                        pieces[static_cast<std::size_t>(j - 1)]);
             --j)
            std::swap(pieces[static_cast<std::size_t>(j)], pieces[static_cast<std::size_t>(j - 1)]);
    const auto first = pieces.begin();
    for (auto piece = first; piece != first + count; ++piece) {
        const Limit& l = limits[piece->line];
        if (piece->over < Mul(best.valueCents, l.b)) continue;
        const auto [low, high] = Window(prices, l, piece->low, piece->high);
        Affine shift;
        shift.t0 = low;
        Points points;
        UpperCandidates(-l.a, Sub(l.c, Mul(l.a, low)), l.b, high - low, shift, points);
        for (const Point p : points) {
            const std::int64_t value = ValueOf(prices, p);
            if (Better(value, p.x, best.valueCents, best.plan.x)) best = {p, value};
        }
    }
    return best;
}

}  // namespace

BestPoint BestWithin(const Prices& prices, const Limits& limits) {
    if (const auto best = BestOnValueLines(prices, limits)) return *best;
    return BestOfPieces(prices, limits);
}

namespace {

// The largest whole k not above the most p x + q y over the fractional
// plans of `limits`: by duality the least of sum lambda_i c_i over lambda >=
// 0 with sum lambda_i a_i >= p and sum lambda_i b_i >= q, reached where at
// most two lambdas are not 0, so every single limit and every pair is tried.
// Bounds: a, b < 2^31 (from 32-bit entries), p, q <= kMaxValueLines, so
// the determinants (below 2^62) and the multipliers (below 2^36) are
// products of 64-bit numbers that cannot overflow; c < 2^66 makes a pair's
// numerator below 2^103, and the bound itself is below 2^42.
Int128 FractionalBound(const Limits& limits, std::int64_t p, std::int64_t q) {
    Int128 best = -1;
    const auto lower = [&best](Int128 numerator, std::int64_t denominator) {
        // floor(n / d) < best exactly when n < best d: most pairs divide nothing.
        if (best < 0 || numerator < best * denominator) best = FloorDiv128(numerator, denominator);
    };
    std::array<std::int64_t, kMaxLimits> a{}, b{};
    for (int i = 0; i < limits.count; ++i) {
        a[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(limits[i].a);
        b[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(limits[i].b);
    }
    for (int i = 0; i < limits.count; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        // Alone: lambda = max(p / a, q / b), worth c max(p / a, q / b), the
        // larger of the two as p b against q a says.
        if (a[ui] > 0 && b[ui] > 0) {
            if (p * b[ui] >= q * a[ui])
                lower(Mul(limits[i].c, p), a[ui]);
            else
                lower(Mul(limits[i].c, q), b[ui]);
        }
        for (int j = i + 1; j < limits.count; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            // Both dual constraints tight: lambda_i = ni / det, lambda_j = nj / det.
            std::int64_t det = a[ui] * b[uj] - a[uj] * b[ui];
            std::int64_t ni = p * b[uj] - q * a[uj];
            std::int64_t nj = q * a[ui] - p * b[ui];
            if (det == 0) continue;
            if (det < 0) {
                det = -det;
                ni = -ni;
                nj = -nj;
            }
            if (ni < 0 || nj < 0) continue;
            lower(Add(Mul(limits[i].c, ni), Mul(limits[j].c, nj)), det);
        }
    }
    if (best < 0) throw std::logic_error("exact: value lines over an unbounded problem");
    return best;
}

}  // namespace

std::optional<BestPoint> BestOnValueLines(const Prices& prices, const Limits& limits) {
    const std::int64_t g = std::gcd(prices.centsA, prices.centsB);
    const std::int64_t p = prices.centsA / g;
    const std::int64_t q = prices.centsB / g;
    if (p + q > kMaxValueLines) return std::nullopt;
    // Below 2^42: p x + q y with p, q <= kMaxValueLines and x, y < 2^36.
    const std::int64_t top = ToInt64(FractionalBound(limits, p, q));
    // x = x0 + q t, y = y0 - p t on the line p x + q y = k, with x0 the
    // least x >= 0 there: x0 = k p^-1 mod q.
    const auto bezout = static_cast<std::int64_t>(ExtendedGcd(p, q).s);
    const std::int64_t inverse = (bezout % q + q) % q;
    // Along the line limit l reads s t <= r: a (x0 + q t) + b (y0 - p t) <= c.
    std::array<std::int64_t, kMaxLimits> steps{};
    for (int i = 0; i < limits.count; ++i)
        steps[static_cast<std::size_t>(i)] =
            ToInt64(Sub(Mul(limits[i].a, q), Mul(limits[i].b, p)));  // |s| < 2^36
    // Line k - 1 from line k without a division: x0 falls by the inverse
    // (mod q), so p x0 + q y0 = k - 1 raises y0 by (p inverse - 1) / q, a
    // whole number, less p where x0 wraps.
    const std::int64_t rise = (p * inverse - 1) / q;
    std::int64_t x0 = top % q * inverse % q;
    std::int64_t y0 = (top - p * x0) / q;
    for (std::int64_t k = top; k > top - p - q && k >= 0; --k) {
        if (k != top) {
            x0 -= inverse;
            y0 += rise;
            if (x0 < 0) {
                x0 += q;
                y0 -= p;
            }
        }
        if (y0 < 0) continue;
        // The whole t with x, y >= 0 and every limit kept.
        std::int64_t low = 0;
        std::int64_t high = y0 / p;
        bool empty = false;
        for (int i = 0; i < limits.count && !empty; ++i) {
            const Limit& l = limits[i];
            const std::int64_t step = steps[static_cast<std::size_t>(i)];
            // |r| < 2^74 (c < 2^66, b y0 < 2^31 * 2^42), so none of these
            // products of 64-bit numbers and sums can overflow.
            const Int128 r = l.c - (l.a * x0 + l.b * y0);
            if (step > 0) {
                if (r < 0)
                    empty = true;
                else if (r < Int128{step} * high)
                    high = ToInt64(FloorDiv128(r, step));
            } else if (step < 0) {
                // Only r < 0 can raise low above 0.
                if (r < Int128{step} * low) low = ToInt64(CeilDiv128(r, step));
            } else if (r < 0) {
                empty = true;  // parallel to the line, and outside it
            }
            empty = empty || low > high;
        }
        if (empty) continue;
        const Point plan{x0 + q * high, y0 - p * high};
        return BestPoint{plan, ValueOf(prices, plan)};
    }
    throw std::logic_error("exact: no whole plan near the fractional bound");
}

Solution Solve(const Problem& problem) {
    return Best(problem, true);
}

Solution SolveBest(const Problem& problem) {
    return Best(problem, false);
}

}  // namespace exact
