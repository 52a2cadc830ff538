#pragma once

// What happens to one entry and one candidate plan in a run, as functions of
// their inputs. The run and the stages apply them to the plan data; the
// analysis applies the same functions to explain a run step by step, so the
// two can never disagree by a bit.
//
// Evaluation order is part of the result: users compare the output with the
// program this one replaces, to the last bit. Every intermediate is an
// Extended (x87, 64-bit significand); a value becomes a double only where it
// is stored, and later steps use the stored double.

#include <string>
#include <string_view>

#include "plan/plan_data.h"
#include "platform/runtime/arithmetic.h"

namespace plan {

// The percentage of its department's capacity that one unit takes: 100/n
// for an entry n other than 0, stored as a double; 0 stays 0.
double Percentage(double entry);

struct Point {
    double x;
    double y;
};

// Where the limit lines a_i*x + b_i*y = 100 and a_j*x + b_j*y = 100 of
// departments i and j cross, with the percentages of `coef`. A line parallel
// to an axis is taken first and its value put into the other line. Throws
// EZeroDivide or EInvalidOp for parallel or coinciding lines and for an idle
// department.
Point Corner(const Coefficients& coef, int i, int j);

namespace detail {
inline double Store(platform::Extended value) {
    return static_cast<double>(value);
}
}  // namespace detail

// Corner's steps with the division passed in, `divide(dividend, divisor)`
// on Extended values: Corner passes platform::Divide, which throws; the
// explanation passes one that notes the first division by zero and goes
// on, to learn the error without a throw. One body, so the two cannot part.
template <class Divide>
Point CornerBy(const Coefficients& coef, int i, int j, Divide divide) {
    const double ai = coef[kProductA][i];
    const double bi = coef[kProductB][i];
    const double aj = coef[kProductA][j];
    const double bj = coef[kProductB][j];
    Point p{};
    if (ai != 0 && bi != 0 && aj != 0 && bj != 0) {
        // y = 100*(1 - a_i/a_j) / (b_i - a_i*b_j/a_j), step by step.
        const platform::Extended q1 = divide(ai, aj);
        const platform::Extended q2 = 1 - q1;
        const platform::Extended q3 = q2 * 100;
        const platform::Extended r1 = platform::Extended{ai} * bj;
        const platform::Extended r2 = divide(r1, aj);
        const platform::Extended r3 = bi - r2;
        p.y = detail::Store(divide(q3, r3));
        p.x = detail::Store(divide(100 - platform::Extended{bi} * p.y, ai));
    } else if (ai == 0 && bj == 0) {
        // Department i limits only B, department j only A.
        p.x = detail::Store(divide(100, aj));
        p.y = detail::Store(divide(100, bi));
    } else if (bi == 0 && aj == 0) {
        p.x = detail::Store(divide(100, ai));
        p.y = detail::Store(divide(100, bj));
    } else if (ai == 0) {
        // One line is parallel to an axis: take its value first, then put it
        // into the other line.
        p.y = detail::Store(divide(100, bi));
        p.x = detail::Store(divide(100 - platform::Extended{bj} * p.y, aj));
    } else if (bi == 0) {
        p.x = detail::Store(divide(100, ai));
        p.y = detail::Store(divide(100 - platform::Extended{aj} * p.x, bj));
    } else if (aj == 0) {
        p.y = detail::Store(divide(100, bj));
        p.x = detail::Store(divide(100 - platform::Extended{bi} * p.y, ai));
    } else {  // bj == 0: the only case left
        p.x = detail::Store(divide(100, aj));
        p.y = detail::Store(divide(100 - platform::Extended{ai} * p.x, bi));
    }
    return p;
}

// Both coordinates cut toward zero to whole units, x first (EInvalidOp for
// one outside the 64-bit integer range).
Point Truncate(Point corner);

// Why a whole-unit plan is kept or dropped.
struct Verdict {
    enum class Kind {
        kAdmissible,
        kNegative,    // a coordinate below 0
        kOverloaded,  // needs more than 100 percent of `department`
    };
    Kind kind = Kind::kAdmissible;
    int department = 0;           // the first department overloaded
    platform::Extended load = 0;  // its load in percent, as the test computed it
};

// Tests a whole-unit plan against the sign rule and then each department in
// turn, with the percentages of `coef`. The load stays in extended
// precision: a plan over a limit by less than half an ulp of a double is
// still over it, and one that fills a department exactly still fits.
Verdict Judge(const Coefficients& coef, Point plan);

// The program's prices (plan/prices.h) times the units, in extended precision.
platform::Extended Value(Point plan);

// The candidate Maximum shows: the first of highest value above 0, with the
// best value so far stored as a double between comparisons; 0 when no
// candidate is worth anything.
int Choose(const OneBased<double, kCandidates>& x, const OneBased<double, kCandidates>& y);

// "X  Y": both quantities in the general number format with the decimal
// separator given (the program's box passes the user's).
std::string ResultText(Point plan, std::string_view separator);

}  // namespace plan
