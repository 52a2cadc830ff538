/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the types'
 * own namespace; numbers go through ToString, while points and plans print as (x, y).
 */
#pragma once

// Readable failure messages for the engine's types.

#include <ostream>

#include "exact/whatif.h"

namespace exact {

inline void PrintTo(const Integer& value, std::ostream* out) {
    *out << value.ToString();
}
inline void PrintTo(const Rational& value, std::ostream* out) {
    *out << value.ToString();
}
inline void PrintTo(const RationalPoint& point, std::ostream* out) {
    *out << "(" << point.x.ToString() << ", " << point.y.ToString() << ")";
}
inline void PrintTo(const WholePlan& plan, std::ostream* out) {
    *out << "(" << plan.x << ", " << plan.y << ")";
}

}  // namespace exact
