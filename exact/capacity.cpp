// How far each department's capacity may move before the best whole plan
// changes.
//
// Department d's limit in whole units is f(p) = a x + b y <= c (limits.h),
// and its capacity C percent gives c = floor(n C / 100) with n the product
// of its entries (or its one entry). The allowed plans grow with c, so the
// best plan changes first at c* = the least f(p) over the plans p that the
// other departments allow and that beat today's best (more value, or equal
// value and more A); high = 100 c* / n. No such plan: no high.
//
// c* is found in two steps. Candidates first: plans that beat today's best
// and that the others allow, near where the answer lies: one more unit of
// either product, the next plan on today's value line, and the plans just
// above the line of one cent more, the lowest in each column and the
// leftmost in each row, of which only the vertices of their convex hull
// (the staircase's sail, a number of points that grows with the logarithm
// of the prices) can give the least f. The least f among them is an upper
// bound for c*. Then the engine decides: the best plan at c - 1 either does
// not beat today's (c is c*) or beats it and gives a smaller bound f of
// itself. Two such steps, then halving the interval between today's c and
// the bound, make the search exact for every grid however poor the
// candidates; on random 32-bit grids the first candidate is c* for about
// six departments in seven (the others take all the candidates, along every
// limit too), and the search takes two best plans a department.

#include "exact/capacity.h"

#include <numeric>
#include <stdexcept>
#include <utility>

#include "exact/best.h"
#include "exact/limits.h"

namespace exact {

namespace {

// Department d's limit as a x + b y against n times its capacity.
struct Form {
    Int128 a = 0, b = 0, n = 0;
};

Form FormOf(const Entries& entries, Department d) {
    const Int128 nA = EntryOf(entries, Product::kA, d);
    const Int128 nB = EntryOf(entries, Product::kB, d);
    if (nA > 0 && nB > 0) return {nB, nA, Mul(nA, nB)};
    if (nA > 0) return {1, 0, nA};
    if (nB > 0) return {0, 1, nB};
    return {};
}

Rational Percent(Int128 f, Int128 n) {
    return MakeRational(Mul(f, 100), n);
}

// The y of the lowest lattice points above a line, or the like, bounded by
// the limits: the largest whole y any limit with b > 0 allows at x = 0.
Int128 YMax(const Limits& limits) {
    Int128 yMax = -1;
    for (const Limit& l : limits)
        if (l.b > 0) {
            const Int128 y = DivNonNegative(l.c, l.b);
            if (yMax < 0 || y < yMax) yMax = y;
        }
    return yMax;
}

class Search {
  private:
    // Which bound ends a span where no limit does.
    static constexpr int kLeftAxis = -1;   // x = 0 (columns) or y = 0 (rows)
    static constexpr int kRightAxis = -2;  // where the line meets the other axis

    struct SpanOf {
        Int128 first = 0, last = 0;
        int firstBy = kLeftAxis, lastBy = kRightAxis;  // a limit's index, or an axis
    };

  public:
    // `today` is the best plan within `all`, counted from the origin as
    // the limits are.
    Search(const Prices& prices, const BestPoint& today, const Limits& all, int k)
        : prices_(prices),
          d_(all[k]),
          bestValue_(today.valueCents),
          bestX_(today.plan.x),
          bestY_(today.plan.y) {
        for (int i = 0; i < all.count; ++i)
            if (i != k) others_.items[static_cast<std::size_t>(others_.count++)] = all[i];
    }

    // The least right-hand side of d's limit at which a plan beating
    // today's best fits, with the best plan there; nothing when none ever
    // does.
    std::optional<std::pair<Int128, BestPoint>> Next() {
        NearCandidates();
        if (!bound_) {
            // Without a candidate the others bound both products (else one
            // more unit of the product they leave free would be one), and
            // their own best plan decides whether anything can beat today's.
            if (XMax(others_) < 0 || YMax(others_) < 0)
                throw std::logic_error("exact: no plan beyond an unbounded limit");
            const BestPoint theirs = BestWithin(prices_, others_);
            if (!Beats(theirs.plan)) return std::nullopt;
            bound_ = F(theirs.plan);
        }
        Int128 lo = d_.c;  // nothing beats today's best within it
        Int128 hi = *bound_;
        if (hi <= lo) throw std::logic_error("exact: a better plan fits today");
        // The best plan at hi, when a probe found it.
        BestPoint atHi;
        bool atHiKnown = false;
        for (int steps = 0; hi - lo > 1; ++steps) {
            const Int128 probe = steps < 2 ? hi - 1 : lo + (hi - lo) / 2;
            const BestPoint best = BestAt(probe);
            if (Beats(best.plan)) {
                // The best plan at probe is also the best at its own f.
                hi = F(best.plan);
                atHi = best;
                atHiKnown = true;
                if (steps == 0) {
                    // The candidates near the ends missed: all of them.
                    AllCandidates();
                    if (*bound_ < hi) {
                        hi = *bound_;
                        atHiKnown = false;
                    }
                }
            } else {
                lo = probe;
            }
        }
        if (!atHiKnown) atHi = BestOnLine(hi);
        return std::pair{hi, atHi};
    }

    // The best plan when d's right-hand side is one less than today's best
    // plan needs: the capacity just below its load. Nothing when that is
    // below 0.
    std::optional<BestPoint> Below() const {
        const Int128 f = F({bestX_, bestY_});
        if (f == 0) return std::nullopt;
        return BestAt(f - 1);
    }

  private:
    // A point's coordinates are int64 and a, b, prices below 2^31: each
    // sum of two products of 64-bit numbers stays below 2^95, so these
    // are plain 128-bit arithmetic, one widening multiplication a product.
    static Int128 Dot(Int128 a, Int128 b, Point p) {
        return Int128{static_cast<std::int64_t>(a)} * p.x +
               Int128{static_cast<std::int64_t>(b)} * p.y;
    }
    bool Beats(Point p) const {
        const Int128 value = Dot(prices_.centsA, prices_.centsB, p);
        return value > bestValue_ || (value == bestValue_ && p.x > bestX_);
    }
    bool AllowedByOthers(Point p) const {
        if (p.x < 0 || p.y < 0) return false;
        for (const Limit& l : others_)
            if (Dot(l.a, l.b, p) > l.c) return false;
        return true;
    }
    Int128 F(Point p) const { return Dot(d_.a, d_.b, p); }

    BestPoint BestAt(Int128 c) const {
        Limits limits = others_;
        Limit limit = d_;
        limit.c = c;
        limits.items[static_cast<std::size_t>(limits.count++)] = limit;
        return BestWithin(prices_, limits);
    }

    // The best plan at d's right-hand side c, when the best plan at c - 1
    // does not beat today's: the plans that enter at c lie on the line
    // a x + b y = c, and along it the value changes by the same amount each
    // step, so the best of those the others allow is at one end.
    BestPoint BestOnLine(Int128 c) const {
        const Int128 a = d_.a;
        const Int128 b = d_.b;
        // Points of the line: (x0 + t b', y0 - t a') for whole t.
        Int128 x0 = 0, y0 = 0, stepX = 0, stepY = 0;
        if (b == 0) {
            x0 = c / a;  // a x = c: a is 1 for a limit of one product
            stepY = -1;
        } else if (a == 0) {
            y0 = c / b;
            stepX = 1;
        } else {
            const auto [g, s0, t0] = ExtendedGcd(a, b);
            if (c % g != 0) throw std::logic_error("exact: no plan on the line");
            stepX = b / g;
            stepY = -(a / g);
            // The particular solution s c/g, reduced into [0, b/g) before
            // it is multiplied out.
            x0 = FloorMod(Mul(FloorMod(s0, stepX), FloorMod(c / g, stepX)), stepX);
            y0 = (c - Mul(a, x0)) / b;
        }
        // The whole t with x, y >= 0 and every other limit kept.
        std::optional<Int128> tLow, tHigh;
        const auto keep = [&](Int128 coefficient, Int128 room) {  // coefficient t <= room
            if (coefficient > 0) {
                const Int128 t = FloorDiv128(room, coefficient);
                if (!tHigh || t < *tHigh) tHigh = t;
            } else if (coefficient < 0) {
                const Int128 t = CeilDiv128(room, coefficient);
                if (!tLow || t > *tLow) tLow = t;
            } else if (room < 0) {
                throw std::logic_error("exact: the line lies outside a limit");
            }
        };
        keep(-stepX, x0);  // x >= 0
        keep(-stepY, y0);  // y >= 0
        for (const Limit& l : others_)
            keep(Add(Mul(l.a, stepX), Mul(l.b, stepY)), Sub(Sub(l.c, Mul(l.a, x0)), Mul(l.b, y0)));
        // Most value, then most A: x grows with t.
        const Int128 gain = Add(Mul(prices_.centsA, stepX), Mul(prices_.centsB, stepY));
        const std::optional<Int128> t = gain >= 0 ? tHigh : tLow;
        if (!t || !tLow || !tHigh || *tLow > *tHigh)
            throw std::logic_error("exact: no plan on the line within the limits");
        const Point plan{ToInt64(Add(x0, Mul(*t, stepX))), ToInt64(Add(y0, Mul(*t, stepY)))};
        return {plan, ToInt64(Add(Mul(prices_.centsA, plan.x), Mul(prices_.centsB, plan.y)))};
    }

    static Int128 FloorMod(Int128 n, Int128 d) { return Sub(n, Mul(FloorDiv128(n, d), d)); }

    // Whether p is a candidate: allowed by the others and beating today's.
    bool Consider(Point p) {
        if (!AllowedByOthers(p) || !Beats(p)) return false;
        const Int128 f = F(p);
        if (!bound_ || f < *bound_) bound_ = f;
        return true;
    }

    // The candidates among the points map(i, floor((A i + B) / C)), 0 <= i
    // <= N (C > 0), where F(map(i, y)) = F0 - (P i + Q y): the least F is
    // the most P i + Q y. Along the line y = (A i + B) / C that moves by
    // s / C a step, s = P C + Q A, and a point lies Q rho / C off it, rho =
    // (A i + B) mod C in [0, C): so a point further from the end the line
    // favours than (Q rho + max(0, -Q) (C - 1)) / |s| steps, rho the end's,
    // has F at least the end point's. Only those steps are searched first;
    // where none of their points is a candidate (the end lies outside the
    // others), all of them. The candidates only bound the search, which is
    // exact however poor they are, so a step past 128 bits here keeps all.
    void Staircase(Int128 A, Int128 B, Int128 C, Int128 N, Affine map, Int128 P, Int128 Q) {
        Guarded ops;
        const Int128 s = ops.Add(ops.Mul(P, C), ops.Mul(Q, A));
        const auto slack = [&](Int128 i) {
            const Int128 r = ops.Add(ops.Mul(A, i), B);
            const Int128 rho = ops.Sub(r, ops.Mul(FloorDiv128(r, C), C));
            return ops.Add(ops.Mul(Q, rho), Q < 0 ? ops.Mul(-Q, C - 1) : 0);
        };
        Int128 lo = 0;
        Int128 hi = N;
        if (s > 0) {
            const Int128 reach = CeilDiv128(slack(N), s);
            if (reach < N) lo = N - reach;
        } else if (s < 0) {
            const Int128 reach = FloorDiv128(slack(0), -s);
            if (reach < N) hi = reach;
        }
        const auto run = [&](Int128 first, Int128 last) {
            Affine shifted = map;
            shifted.t0 = ops.Add(map.t0, ops.Mul(map.m00, first));
            shifted.t1 = ops.Add(map.t1, ops.Mul(map.m10, first));
            const Int128 start = ops.Add(B, ops.Mul(A, first));
            if (ops.overflow) return false;
            Points points;
            UpperCandidates(A, start, C, last - first, shifted, points);
            bool any = false;
            for (const Point p : points) any = Consider(p) || any;
            return any;
        };
        if (!ops.overflow && (lo > 0 || hi < N) && run(lo, hi)) return;
        ops.overflow = false;
        run(0, N);
    }

    // The candidates that most often hold the answer: one more unit of
    // either product, the next plan on today's value line with more A, and
    // the plans just above the line of one cent more at its two ends inside
    // the others' limits, in the columns or rows where an axis or a limit of
    // one product ends it there.
    void NearCandidates() {
        Consider({bestX_ + 1, bestY_});
        Consider({bestX_, bestY_ + 1});
        const std::int64_t g = std::gcd(prices_.centsA, prices_.centsB);
        Consider({bestX_ + prices_.centsB / g, bestY_ - prices_.centsA / g});
        const auto span = Span(prices_.centsA, prices_.centsB, true);
        if (!span) return;
        for (const int by : {span->firstBy, span->lastBy}) {
            if (by < 0) {
                // An axis: x = 0 ends it on the left, y = 0 on the right.
                if (by == kLeftAxis) Columns();
                if (by == kRightAxis) Rows();
                continue;
            }
            // A limit of both products: its layers' candidates cost more
            // than the second best plan they would spare now and then
            // (about one department in seven), so they wait for the first
            // probe to miss.
            const Limit& l = others_[by];
            if (l.b == 0) Columns();
            if (l.a == 0) Rows();
        }
    }

    // All the staircases: columns, rows, and along every limit of two
    // products.
    void AllCandidates() {
        Columns();
        Rows();
        if (const auto span = Span(prices_.centsA, prices_.centsB, true))
            for (int i = 0; i < others_.count; ++i)
                if (others_[i].a > 0 && others_[i].b > 0) AlongLimit(i, *span);
    }

    // Just above the line p_A x + p_B y = K: in column x the lowest plan is
    // (x, ceil((K - p_A x) / p_B)) = (x, -floor((p_A x - K) / p_B)), in row
    // y the leftmost (-floor((p_B y - K) / p_A), y); only the columns (rows)
    // where the line runs inside the others' limits can hold a candidate.
    void Columns() {
        if (std::exchange(columnsDone_, true)) return;
        const Int128 pA = prices_.centsA;
        if (const auto columns = Span(pA, prices_.centsB, true)) {
            Affine map;  // (i, t) -> (first + i, -t)
            map.t0 = columns->first;
            map.m11 = -1;
            // F = a (first + i) - b t.
            Staircase(pA, Sub(Mul(pA, columns->first), K()), prices_.centsB,
                      columns->last - columns->first, map, -d_.a, d_.b);
        }
    }
    void Rows() {
        if (std::exchange(rowsDone_, true)) return;
        const Int128 pB = prices_.centsB;
        if (const auto rows = Span(pB, prices_.centsA, false)) {
            Affine map;  // (i, t) -> (-t, first + i)
            map.m00 = 0;
            map.m01 = -1;
            map.m10 = 1;
            map.m11 = 0;
            map.t1 = rows->first;
            // F = -a t + b (first + i).
            Staircase(pB, Sub(Mul(pB, rows->first), K()), prices_.centsA, rows->last - rows->first,
                      map, -d_.b, d_.a);
        }
    }

    Int128 K() const { return Int128{bestValue_} + 1; }

    // The plans just past p_A x + p_B y = K in the lattice lines parallel
    // to limit l, inside it: a x + b y = L0 - i g for i = 0, 1, ... (g the
    // greatest common divisor of a and b, L0 the largest multiple of g up to
    // c). A plan of layer i is p0 + i u + s w with w along the layers and u
    // a step inward (a basis of the lattice), and the first one past the
    // line is at s_i = ceil((K - v(p0) - i v(u)) / v(w)). The candidates are
    // the vertices of the lower hull of the (i, s_i), for the layers that
    // cross the line between the columns `span`. Heuristic, like all the
    // candidates: where a step would pass 128 bits, this limit offers none
    // (its steps note the overflow rather than throw).
    void AlongLimit(int index, const SpanOf& span) {
        if (std::exchange(alongDone_[static_cast<std::size_t>(index)], true)) return;
        const Limit& l = others_[index];
        const Int128 K = this->K();
        Guarded ops;
        const Int128 pA = prices_.centsA;
        const Int128 pB = prices_.centsB;
        // Plain names, not a structured binding: the lambda below takes g.
        // a, b > 0 and below 2^31: Euclid's steps stay within them.
        const Bezout bezout = ExtendedGcd(l.a, l.b);
        const Int128 g = bezout.g;
        const Int128 s0 = bezout.s;
        const Int128 t0 = bezout.t;
        Point w{ops.ToInt64(l.b / g), ops.ToInt64(-l.a / g)};
        Int128 vw = ops.Add(ops.Mul(pA, w.x), ops.Mul(pB, w.y));
        if (ops.overflow || vw == 0) return;  // vw = 0: the layers run along the value line
        if (vw < 0) {
            w = {-w.x, -w.y};
            vw = -vw;
        }
        const Point u{ops.ToInt64(-s0), ops.ToInt64(-t0)};
        const Int128 vu = ops.Add(ops.Mul(pA, u.x), ops.Mul(pB, u.y));
        // A plan of layer 0 near the first column.
        const Int128 L0 = l.c - l.c % g;
        const Int128 xp = ops.Mul(s0, L0 / g);
        const Int128 yp = ops.Mul(t0, L0 / g);
        const Int128 k = FloorDiv128(ops.Sub(span.first, xp), l.b / g);
        const Int128 x0 = ops.Add(xp, ops.Mul(k, l.b / g));
        const Int128 y0 = ops.Sub(yp, ops.Mul(k, l.a / g));
        // The layers the line crosses between the columns: the layer of
        // (x, (K - pA x) / pB) is (L0 pB - a pB x - b (K - pA x)) / (g pB).
        const auto layer = [&](Int128 x) {
            return FloorDiv128(ops.Sub(ops.Sub(ops.Mul(L0, pB), ops.Mul(ops.Mul(l.a, pB), x)),
                                       ops.Mul(l.b, ops.Sub(K, ops.Mul(pA, x)))),
                               ops.Mul(g, pB));
        };
        const Int128 last =
            ops.Add(std::max(layer(ops.Sub(span.first, 1)), layer(ops.Add(span.last, 1))), 1);
        const Int128 v0 = ops.Add(ops.Mul(pA, x0), ops.Mul(pB, y0));
        const Int128 start = ops.Sub(v0, K);
        if (ops.overflow || last < 0) return;
        Affine map;  // (i, y) -> p0 + i u - y w
        map.m00 = u.x;
        map.m01 = -w.x;
        map.m10 = u.y;
        map.m11 = -w.y;
        map.t0 = x0;
        map.t1 = y0;
        Points points;
        if (!TryUpperCandidates(vu, start, vw, last, map, points)) return;
        for (const Point p : points) Consider(p);
    }

    // The whole values of x (columns) or y (rows) where the line
    // p_A x + p_B y = K runs within the quadrant and the others' limits:
    // `along` is the price of the coordinate that varies, `across` the
    // other's. Empty when there are none.
    std::optional<SpanOf> Span(Int128 along, Int128 across, bool columns) const {
        const Int128 K = this->K();
        SpanOf span;
        span.last = FloorDiv128(K, along);  // where the line meets the axis
        for (int i = 0; i < others_.count; ++i) {
            const Limit& l = others_[i];
            // On the line, a u + b w <= c with w = (K - along u) / across:
            // (a across - b along) u <= c across - b K.
            const Int128 a = columns ? l.a : l.b;
            const Int128 b = columns ? l.b : l.a;
            const Int128 slope = Sub(Mul(a, across), Mul(b, along));
            const Int128 room = Sub(Mul(l.c, across), Mul(b, K));
            if (slope > 0) {
                if (const Int128 bound = FloorDiv128(room, slope); bound < span.last) {
                    span.last = bound;
                    span.lastBy = i;
                }
            } else if (slope < 0) {
                if (const Int128 bound = CeilDiv128(room, slope); bound > span.first) {
                    span.first = bound;
                    span.firstBy = i;
                }
            } else if (room < 0) {
                return std::nullopt;
            }
        }
        if (span.first > span.last) return std::nullopt;
        return span;
    }

    const Prices& prices_;
    Limits others_;
    Limit d_;
    std::int64_t bestValue_;
    std::int64_t bestX_;
    std::int64_t bestY_;
    std::optional<Int128> bound_;
    bool columnsDone_ = false;
    bool rowsDone_ = false;
    std::array<bool, kMaxLimits> alongDone_{};
};

}  // namespace

Rational Load(const Entries& entries, Department department, WholePlan plan) {
    const Form form = FormOf(entries, department);
    if (form.n == 0) return {};
    return Percent(Add(Mul(form.a, plan.x), Mul(form.b, plan.y)), form.n);
}

CapacityRanges RangeCapacities(const Problem& problem, const Solution& today) {
    CapacityRanges ranges;
    if (today.status != Status::kOptimal) return ranges;
    CheckProblem(problem);
    const Limits limits = WholeLimits(problem);
    const Int128 xMax = XMax(limits);
    // The search counts from the origin of the bounds, as the limits do;
    // its plans and values come back here.
    const Origin origin = OriginOf(problem);
    const std::int64_t originCents = ValueCents(problem.prices, {origin.x, origin.y});
    const BestPoint best{{today.best.x - origin.x, today.best.y - origin.y},
                         today.valueCents - originCents};
    const auto back = [&](const BestPoint& p) {
        return CapacityRange::Plan{{p.plan.x + origin.x, p.plan.y + origin.y},
                                   p.valueCents + originCents};
    };
    for (int k = 0; k < limits.departments; ++k) {
        const Department d = limits[k].department;
        const Form form = FormOf(problem.entries, d);
        CapacityRange range;
        range.department = d;
        range.low = Load(problem.entries, d, today.best);
        Search search(problem.prices, best, limits, k);
        if (const auto below = search.Below()) range.below = back(*below);
        // Where more capacity here cannot change the whole plans, there is
        // no high, and no search.
        if (GrowingChangesNothing(limits, k, xMax)) {
            ranges[Index(d)] = range;
            continue;
        }
        if (const auto next = search.Next()) {
            // d's right-hand side counted from (0, 0) again.
            range.high = Percent(
                Add(next->first, Add(Mul(form.a, origin.x), Mul(form.b, origin.y))), form.n);
            const CapacityRange::Plan plan = back(next->second);
            range.next = plan.plan;
            range.nextValueCents = plan.valueCents;
        }
        ranges[Index(d)] = range;
    }
    return ranges;
}

}  // namespace exact
