#include "plan/stages.h"

#include <string>

#include "plan/plan_data.h"
#include "platform/arithmetic.h"
#include "platform/dialogs.h"
#include "platform/float_format.h"

// Evaluation order is part of the result: users compare the output with the
// program this one replaces, to the last bit. Every intermediate below is an
// Extended (x87, 64-bit significand); a value becomes a double only where it
// is stored, and later steps use the stored double. Keep each formula in the
// order written and keep the explicit conversions.

namespace plan {
namespace {

using platform::Divide;
using platform::Extended;

double Store(Extended value) {
    return static_cast<double>(value);
}

struct Point {
    double x;
    double y;
};

// The crossing of the limit lines a_i*x + b_i*y = 100 and a_j*x + b_j*y = 100.
Point Corner(double ai, double bi, double aj, double bj) {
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

bool OverloadsSomeDepartment(double x, double y) {
    for (int d = 1; d <= kDepartments; ++d) {
        // The sum stays in extended precision: rounding it to a double would
        // let through plans that exceed a limit by less than half an ulp.
        const Extended s = Extended{Coef[kProductA][d]} * x + Extended{Coef[kProductB][d]} * y;
        if (s > 100) return true;  // exactly 100 percent still fits
    }
    return false;
}

}  // namespace

void NahTo4ek() {
    for (int k = 1; k <= kCandidates; ++k) {
        const auto [i, j] = kCandidatePairs[k];
        const Point p =
            Corner(Coef[kProductA][i], Coef[kProductB][i], Coef[kProductA][j], Coef[kProductB][j]);
        PointX[k] = p.x;
        PointY[k] = p.y;
    }
}

void Dopusk() {
    // All twelve coordinates are truncated before any test, so an
    // out-of-range value fails the run even in a slot that would be dropped.
    for (int k = 1; k <= kCandidates; ++k) {
        PointX[k] = platform::Trunc(PointX[k]);
        PointY[k] = platform::Trunc(PointY[k]);
    }
    for (int k = 1; k <= kCandidates; ++k) {
        if (PointX[k] < 0 || PointY[k] < 0 || OverloadsSomeDepartment(PointX[k], PointY[k])) {
            PointX[k] = 0;
            PointY[k] = 0;
        }
    }
}

void Maximum() {
    double best = 0;
    int chosen = 0;
    for (int k = 1; k <= kCandidates; ++k) {
        const Extended value = 15 * Extended{PointX[k]} + Extended{12.5} * PointY[k];
        // Strictly greater: of equally valued plans the first one wins.
        if (value > best) {
            best = static_cast<double>(value);
            chosen = k;
        }
    }
    const double x = chosen != 0 ? PointX[chosen] : 0.0;
    const double y = chosen != 0 ? PointY[chosen] : 0.0;
    platform::ShowMessage(platform::FloatToStr(x) + "  " + platform::FloatToStr(y));
}

}  // namespace plan
