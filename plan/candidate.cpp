#include "plan/candidate.h"

#include "plan/prices.h"
#include "platform/runtime/float_format.h"

// Keep each formula in the order written and keep the explicit conversions:
// see the note at the top of candidate.h.

namespace plan {
namespace {

using platform::Divide;
using platform::Extended;

double Store(Extended value) {
    return static_cast<double>(value);
}

}  // namespace

double Percentage(double entry) {
    return entry != 0 ? Store(Divide(100, entry)) : 0.0;
}

Point Corner(const Coefficients& coef, int i, int j) {
    const double ai = coef[kProductA][i];
    const double bi = coef[kProductB][i];
    const double aj = coef[kProductA][j];
    const double bj = coef[kProductB][j];
    Point p{};
    if (ai != 0 && bi != 0 && aj != 0 && bj != 0) {
        // y = 100*(1 - a_i/a_j) / (b_i - a_i*b_j/a_j), step by step.
        const Extended q1 = Divide(ai, aj);
        const Extended q2 = 1 - q1;
        const Extended q3 = q2 * 100;
        const Extended r1 = Extended{ai} * bj;
        const Extended r2 = Divide(r1, aj);
        const Extended r3 = bi - r2;
        p.y = Store(Divide(q3, r3));
        p.x = Store(Divide(100 - Extended{bi} * p.y, ai));
    } else if (ai == 0 && bj == 0) {
        // Department i limits only B, department j only A.
        p.x = Store(Divide(100, aj));
        p.y = Store(Divide(100, bi));
    } else if (bi == 0 && aj == 0) {
        p.x = Store(Divide(100, ai));
        p.y = Store(Divide(100, bj));
    } else if (ai == 0) {
        // One line is parallel to an axis: take its value first, then put it
        // into the other line.
        p.y = Store(Divide(100, bi));
        p.x = Store(Divide(100 - Extended{bj} * p.y, aj));
    } else if (bi == 0) {
        p.x = Store(Divide(100, ai));
        p.y = Store(Divide(100 - Extended{aj} * p.x, bj));
    } else if (aj == 0) {
        p.y = Store(Divide(100, bj));
        p.x = Store(Divide(100 - Extended{bi} * p.y, ai));
    } else {  // bj == 0: the only case left
        p.x = Store(Divide(100, aj));
        p.y = Store(Divide(100 - Extended{ai} * p.x, bi));
    }
    return p;
}

Point Truncate(Point corner) {
    const double x = platform::Trunc(corner.x);
    return {x, platform::Trunc(corner.y)};
}

Verdict Judge(const Coefficients& coef, Point plan) {
    if (plan.x < 0 || plan.y < 0) return {Verdict::Kind::kNegative};
    for (int d = 1; d <= kDepartments; ++d) {
        // Rounding the sum to a double would let through plans that exceed a
        // limit by less than half an ulp.
        const Extended s =
            Extended{coef[kProductA][d]} * plan.x + Extended{coef[kProductB][d]} * plan.y;
        // Strictly greater: exactly 100 percent still fits. The departments
        // after the first overloaded one are tested against (0, 0), which
        // always passes, so the first is the one to name.
        if (s > 100) return {Verdict::Kind::kOverloaded, d, s};
    }
    return {};
}

Extended Value(Point plan) {
    return Extended{kPriceA} * plan.x + Extended{kPriceB} * plan.y;
}

int Choose(const OneBased<double, kCandidates>& x, const OneBased<double, kCandidates>& y) {
    // The best value so far is a stored double: a later candidate must beat
    // the rounded value, not the exact one.
    double best = 0;
    int chosen = 0;
    for (int k = 1; k <= kCandidates; ++k) {
        const Extended value = Value({x[k], y[k]});
        // Strictly greater: of equally valued plans the first one wins.
        if (value > best) {
            best = Store(value);
            chosen = k;
        }
    }
    return chosen;
}

std::string ResultText(Point plan, std::string_view separator) {
    return platform::FloatToStr(plan.x, separator) + "  " + platform::FloatToStr(plan.y, separator);
}

}  // namespace plan
