#pragma once

// Inside the engine: Boost.Multiprecision's fixed-width checked integers for
// the few computations whose bounds pass 128 bits, and the conversions
// between them and Integer. Only the engine's .cpp files include this, so
// that no header of the engine brings Boost in.

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "exact/number.h"

namespace exact {

// Overflow throws std::overflow_error, never wraps.
using Wide = boost::multiprecision::checked_int256_t;
using Wider = boost::multiprecision::checked_int512_t;

// The limbs of an Integer, for the conversions below.
struct IntegerAccess {
    static Integer Make(const Integer::Limbs& magnitude, bool negative) {
        Integer v;
        v.magnitude_ = magnitude;
        v.negative_ = negative && !v.IsZero();
        return v;
    }
    static const Integer::Limbs& Magnitude(const Integer& v) { return v.magnitude_; }
    static bool Negative(const Integer& v) { return v.negative_; }
};

// A fraction the caller has already put in lowest terms, denominator > 0.
struct RationalAccess {
    static Rational Reduced(const Integer& numerator, const Integer& denominator) {
        return Rational(Rational::Reduced{}, numerator, denominator);
    }
};

template <class W>
W ToWide(const Integer& v) {
    const Integer::Limbs& limbs = IntegerAccess::Magnitude(v);
    W w;
    boost::multiprecision::import_bits(w, limbs.begin(), limbs.end(), 64, false);
    return IntegerAccess::Negative(v) ? W(-w) : w;
}

template <class W>
Integer FromWide(const W& w) {
    const W magnitude = boost::multiprecision::abs(w);
    if (magnitude != 0 && boost::multiprecision::msb(magnitude) >= 256)
        throw std::overflow_error("exact: a number beyond 256 bits");
    Integer::Limbs limbs{};
    // Most significant chunk first; right-aligned in the four limbs.
    std::array<std::uint64_t, 8> chunks{};
    const auto end = boost::multiprecision::export_bits(magnitude, chunks.begin(), 64);
    const auto used = static_cast<std::size_t>(end - chunks.begin());
    for (std::size_t i = 0; i < used; ++i) limbs[i] = chunks[used - 1 - i];
    return IntegerAccess::Make(limbs, w < 0);
}

}  // namespace exact
