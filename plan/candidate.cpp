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
    return CornerBy(coef, i, j,
                    [](Extended dividend, Extended divisor) { return Divide(dividend, divisor); });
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
