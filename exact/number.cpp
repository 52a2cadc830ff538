/*
 * Does exact arithmetic on signed integers of four 64-bit limbs and on fractions of them. The
 * arithmetic operators first test how large their operands are: small ones are computed in Int128,
 * the others go through ToWide into a wider type and come back through FromWide. Sums and products
 * of fractions end in MakeRational or Reduce, which divide out the gcd before the parts are
 * stored. Code that calls RationalAccess::Reduced directly must itself supply lowest terms and a
 * positive denominator. Equality and ordering rely on these normal forms, and on zero never being
 * negative.
 */
#include "exact/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "exact/checked.h"
#include "exact/wide.h"

namespace exact {

namespace {

namespace mp = boost::multiprecision;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

}  // namespace

namespace {

// Shortcuts on the limbs for this file's fast paths.
struct A : IntegerAccess {
    // Magnitude below 2^63: the value is an int64 other than INT64_MIN.
    static bool Small(const Integer& v) {
        const auto& m = Magnitude(v);
        return (m[1] | m[2] | m[3]) == 0 && m[0] < kTopBit;
    }
    // Needs Small(v) to hold: only then is limb 0 the whole magnitude, and below 2^63, so that
    // neither the cast nor the negation can overflow.
    static std::int64_t SmallValue(const Integer& v) {
        const auto m = static_cast<std::int64_t>(Magnitude(v)[0]);
        return Negative(v) ? -m : m;
    }
    // Magnitude below 2^126: sums and differences of two stay in Int128.
    static bool Medium(const Integer& v) {
        const auto& m = Magnitude(v);
        return (m[2] | m[3]) == 0 && m[1] < (kTopBit >> 1);
    }
};

}  // namespace

// The two upper limbs keep their zero initialisers, since a 128-bit magnitude fills only the lower
// two.
Integer::Integer(Int128 value) {
    const U128 m = Magnitude128(value);
    magnitude_[0] = static_cast<std::uint64_t>(m);
    magnitude_[1] = static_cast<std::uint64_t>(m >> 64);
    negative_ = value < 0;
}

Integer Integer::Parse(std::string_view digits) {
    const std::size_t start = !digits.empty() && digits.front() == '-' ? 1 : 0;
    // Catches both "" and a lone "-": in either case no digit is left after the sign, and all_of
    // would accept the empty range.
    if (start == digits.size() ||
        !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(start), digits.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("exact::Integer: not an integer: " + std::string(digits));
    // Boost's checked type throws for more digits than 256 bits hold.
    Wide magnitude;
    for (const char c : digits.substr(start)) magnitude = magnitude * 10 + (c - '0');
    return FromWide(start == 1 ? Wide(-magnitude) : magnitude);
}

// Small leaves out -2^63, so that one value is accepted separately; +2^63 stays rejected.
bool Integer::FitsInt64() const {
    return A::Small(*this) || (negative_ && magnitude_[0] == kTopBit &&
                               (magnitude_[1] | magnitude_[2] | magnitude_[3]) == 0);
}

std::int64_t Integer::ToInt64() const {
    if (!FitsInt64()) throw std::overflow_error("exact: an integer beyond 64 bits");
    // Negated while still unsigned: for -2^63 the limb is 2^63, 0 - 2^63 wraps to 2^63 again, and
    // the cast gives INT64_MIN. Negating after the cast would overflow there.
    return negative_ ? static_cast<std::int64_t>(0 - magnitude_[0])
                     : static_cast<std::int64_t>(magnitude_[0]);
}

// Unlike FitsInt64, this refuses the lowest machine value, -2^127. Callers therefore get a range
// symmetric around zero, in which negating a value or dividing it by -1 cannot overflow.
bool Integer::FitsInt128() const {
    return (magnitude_[2] | magnitude_[3]) == 0 && magnitude_[1] < kTopBit;
}

Int128 Integer::ToInt128() const {
    if (!FitsInt128()) throw std::overflow_error("exact: an integer beyond 128 bits");
    const auto m = static_cast<Int128>((U128{magnitude_[1]} << 64) | magnitude_[0]);
    return negative_ ? -m : m;
}

double Integer::ToDouble() const {
    // The three most significant limbs in use carry far more than a
    // double's 53 bits; each addition rounds at most once more.
    double value = 0;
    // Horner's scheme from the top limb down. Unused upper limbs keep value at exactly 0, so they
    // add no rounding.
    for (int i = 3; i >= 0; --i)
        value = value * 0x1p64 + static_cast<double>(magnitude_[static_cast<std::size_t>(i)]);
    return negative_ ? -value : value;
}

std::string Integer::ToString() const {
    char text[kMaxChars];
    // Built from a begin and end pointer, so ToChars need not write a terminating zero.
    return {text, ToChars(text)};
}

char* Integer::ToChars(char* first) const {
    if (FitsInt64()) return std::to_chars(first, first + kMaxChars, ToInt64()).ptr;
    if (FitsInt128()) {
        // In pieces of 19 digits, so that two 128-bit divisions do the work
        // of one per digit.
        constexpr std::uint64_t kPiece = 10'000'000'000'000'000'000u;
        U128 m = (U128{magnitude_[1]} << 64) | magnitude_[0];
        // Three pieces are enough: the magnitude is below 2^127, about 1.7 * 10^38, and two pieces
        // already cover 38 digits.
        std::uint64_t pieces[3];
        int count = 0;
        do {
            pieces[count++] = static_cast<std::uint64_t>(m % kPiece);
            m /= kPiece;
        } while (m != 0);
        if (negative_) *first++ = '-';
        // The top piece is printed without padding, and since the loop above runs at least once
        // there is always one to print.
        first = std::to_chars(first, first + kMaxChars, pieces[--count]).ptr;
        while (count > 0) {
            std::uint64_t piece = pieces[--count];
            // Lower pieces need all 19 digits, leading zeros included, so they are filled from the
            // right. For 10^19 + 5 the pieces are 5 and 1: the 1 is printed first, then 5 as
            // eighteen zeros and a 5.
            for (int i = 18; i >= 0; --i, piece /= 10)
                first[i] = static_cast<char>('0' + static_cast<int>(piece % 10));
            first += 19;
        }
        return first;
    }
    const std::string text = ToWide<Wide>(*this).str();
    return std::copy(text.begin(), text.end(), first);
}

Integer Integer::operator-() const {
    return A::Make(magnitude_, !negative_);
}

Integer operator+(const Integer& a, const Integer& b) {
    if (A::Medium(a) && A::Medium(b)) return Integer(a.ToInt128() + b.ToInt128());
    return FromWide(ToWide<Wide>(a) + ToWide<Wide>(b));
}

// Negating b keeps its magnitude, so this step cannot overflow, and the choice between Int128 and
// wide arithmetic stays in operator+.
Integer operator-(const Integer& a, const Integer& b) {
    return a + -b;
}

Integer operator*(const Integer& a, const Integer& b) {
    // Both magnitudes are below 2^63, so the product is below 2^126.
    if (A::Small(a) && A::Small(b)) return Integer(Int128{A::SmallValue(a)} * A::SmallValue(b));
    return FromWide(ToWide<Wide>(a) * ToWide<Wide>(b));
}

Integer FloorDiv(const Integer& n, const Integer& d) {
    if (d.IsZero()) throw std::domain_error("exact: division by zero");
    // FitsInt128 excludes -2^127, so the one quotient that would overflow, -2^127 / -1, cannot
    // arise here.
    if (n.FitsInt128() && d.FitsInt128()) return Integer(FloorDiv128(n.ToInt128(), d.ToInt128()));
    const Wide wn = ToWide<Wide>(n);
    const Wide wd = ToWide<Wide>(d);
    Wide q = wn / wd;
    // Division truncates toward zero, which is one too high when the exact quotient is negative
    // and not whole: -7 / 2 gives -3, and -3 * 2 != -7 with differing signs lowers it to -4. For
    // -6 / 2 the product matches and -3 stays.
    if (q * wd != wn && ((wn < 0) != (wd < 0))) --q;
    return FromWide(q);
}

Integer Gcd(const Integer& a, const Integer& b) {
    if (a.FitsInt128() && b.FitsInt128())
        return Integer(
            static_cast<Int128>(Gcd128(Magnitude128(a.ToInt128()), Magnitude128(b.ToInt128()))));
    return FromWide(mp::gcd(mp::abs(ToWide<Wide>(a)), mp::abs(ToWide<Wide>(b))));
}

// The sign test comes first and trusts that zero is never negative; otherwise two zeros could
// compare as unequal. With equal signs the highest differing limb decides: for -5 and -3, less is
// false and negative_ is true, so the result is less.
std::strong_ordering operator<=>(const Integer& a, const Integer& b) {
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    for (int i = 3; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        if (a.magnitude_[index] != b.magnitude_[index]) {
            const bool less = a.magnitude_[index] < b.magnitude_[index];
            // Between two negative numbers the larger magnitude is the smaller number.
            return less != a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        }
    }
    return std::strong_ordering::equal;
}

// ---------------------------------------------------------------------------

namespace {

// n / d in lowest terms, d != 0, in a width that holds both.
template <class W>
Rational Reduce(W n, W d) {
    if (d == 0) throw std::domain_error("exact: a fraction with a zero denominator");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // A denominator within 128 bits (the engine's usual case) leaves one
    // wide remainder and a machine gcd: gcd(n, d) = gcd(n mod d, d). The
    // wide type's own gcd costs many times more.
    static const W kMachine = W(1) << 126;
    // For 6 / -4 the sign has already moved up, giving -6 / 4; then 6 mod 4 = 2, gcd(2, 4) = 2,
    // and the result is -3 / 2. A zero numerator gives g = d and so 0 / 1, the single form of
    // zero.
    const W g = d < kMachine
                    ? W(static_cast<Int128>(
                          Gcd128(static_cast<U128>(W(mp::abs(n) % d).template convert_to<Int128>()),
                                 static_cast<U128>(d.template convert_to<Int128>()))))
                    : W(mp::gcd(mp::abs(n), d));
    if (g > 1) {
        n /= g;
        d /= g;
    }
    // Converted only after dividing by g, so the reduced parts have to fit an Integer, not the
    // products they came from.
    return RationalAccess::Reduced(FromWide(n), FromWide(d));
}

// Guards the Int128 paths of the fraction operators: any product of two such parts is below 2^126.
bool AllSmall(const Rational& a, const Rational& b) {
    return A::Small(a.Numerator()) && A::Small(a.Denominator()) && A::Small(b.Numerator()) &&
           A::Small(b.Denominator());
}

template <class W>
W Widen(const Integer& v) {
    return ToWide<W>(v);
}

}  // namespace

Rational MakeRational(Int128 numerator, Int128 denominator) {
    if (denominator <= 0)
        throw std::logic_error("exact: a fraction without a positive denominator");
    // The gcd divides the positive denominator, so it is no larger than it and the cast cannot
    // turn negative.
    const auto g = static_cast<Int128>(Gcd128(Magnitude128(numerator), Magnitude128(denominator)));
    if (g > 1) {
        numerator /= g;
        denominator /= g;
    }
    return RationalAccess::Reduced(Integer(numerator), Integer(denominator));
}

Rational::Rational(const Integer& numerator, const Integer& denominator) {
    // Zero and negative denominators must not reach MakeRational, which rejects them with a
    // logic_error. Reduce throws the promised domain_error for zero and moves a minus sign to the
    // numerator.
    if (numerator.FitsInt128() && denominator.FitsInt128() && denominator.Sign() > 0) {
        *this = MakeRational(numerator.ToInt128(), denominator.ToInt128());
        return;
    }
    *this = Reduce(Widen<Wide>(numerator), Widen<Wide>(denominator));
}

Integer Rational::Floor() const {
    return FloorDiv(numerator_, denominator_);
}

Integer Rational::Ceil() const {
    // The ceiling is the negated floor of the negated value: for 7/2, floor(-7/2) = -4 gives 4.
    return -FloorDiv(-numerator_, denominator_);
}

std::string Rational::ToString() const {
    char text[kMaxChars];
    return {text, ToChars(text)};
}

char* Rational::ToChars(char* first) const {
    first = numerator_.ToChars(first);
    if (!IsInteger()) {
        *first++ = '/';
        first = denominator_.ToChars(first);
    }
    return first;
}

std::string Rational::ToDecimal(int digits, std::string_view separator) const {
    if (digits < 0) throw std::invalid_argument("exact::Rational::ToDecimal: negative digits");
    const Wider n = Widen<Wider>(numerator_);
    const Wider d = Widen<Wider>(denominator_);
    Wider scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // round(|n| scale / d), halves away from zero.
    const Wider magnitude = (2 * mp::abs(n) * scale + d) / (2 * d);
    std::string text = Wider(magnitude / scale).str();
    std::string fraction = Wider(magnitude % scale).str();
    if (digits > 0) {
        // The remainder loses its leading zeros as text: 21/20 with two digits gives 105, so the
        // fraction is "5" and must become "05". With digits == 0 the count would wrap below zero,
        // hence the test around this block.
        fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) {
            text += separator;
            text += fraction;
        }
    }
    // A negative value that rounds to nothing, such as -1/1000 with two digits, prints as "0" and
    // not "-0".
    if (n < 0 && magnitude != 0) text.insert(0, 1, '-');
    return text;
}

// The denominator alone decides, because the fraction is in lowest terms. For 1/8, 1000 / 8 = 125
// multiplies back to 1000, so three digits do; 100 / 8 floors to 12, and 96 != 100 rules out two.
bool Rational::IsDecimal(int digits) const {
    Integer power = 1;
    for (int i = 0; i < digits; ++i) power = power * 10;
    // The denominator divides 10^digits exactly when 10^digits / d is whole.
    return FloorDiv(power, denominator_) * denominator_ == power;
}

double Rational::ToDouble() const {
    // Must come before the scaling below, as msb is not defined for zero.
    if (numerator_.IsZero()) return 0;
    // Integers below 2^53 convert to double exactly, so the division is the only rounding.
    if (A::Small(numerator_) && A::Small(denominator_) &&
        A::Magnitude(numerator_)[0] < (std::uint64_t{1} << 53) &&
        A::Magnitude(denominator_)[0] < (std::uint64_t{1} << 53))
        return static_cast<double>(A::SmallValue(numerator_)) /
               static_cast<double>(A::SmallValue(denominator_));
    // Scale so that the whole quotient has at least 64 significant bits: it
    // then converts with a single rounding of a truncated value, within one
    // step of the nearest double.
    using Big = mp::cpp_int;
    const Big n = mp::abs(Big(Widen<Wide>(numerator_)));
    const Big d = Big(Widen<Wide>(denominator_));
    // Lines the top bits up so that the quotient lies between 2^63 and 2^65. With top bits 200 for
    // n and 10 for d, shift is -126.
    const long shift = static_cast<long>(mp::msb(d)) - static_cast<long>(mp::msb(n)) + 64;
    // A negative shift enlarges d instead of shifting n right, which would drop low bits of n
    // before the division.
    const Big q = shift >= 0 ? Big(n << shift) / d : Big(n / (d << -shift));
    const double magnitude = std::ldexp(q.convert_to<double>(), static_cast<int>(-shift));
    return numerator_.Sign() < 0 ? -magnitude : magnitude;
}

Rational Rational::operator-() const {
    // Changing the sign leaves the gcd and the denominator as they are, so no reduction is needed.
    return RationalAccess::Reduced(-numerator_, denominator_);
}

Rational operator+(const Rational& a, const Rational& b) {
    if (AllSmall(a, b)) {
        const Int128 ad = A::SmallValue(a.denominator_);
        const Int128 bd = A::SmallValue(b.denominator_);
        // Below 2^127 each, so the sum fits.
        return MakeRational(A::SmallValue(a.numerator_) * bd + A::SmallValue(b.numerator_) * ad,
                            ad * bd);
    }
    return Reduce(Widen<Wider>(a.numerator_) * Widen<Wider>(b.denominator_) +
                      Widen<Wider>(b.numerator_) * Widen<Wider>(a.denominator_),
                  Widen<Wider>(a.denominator_) * Widen<Wider>(b.denominator_));
}

Rational operator-(const Rational& a, const Rational& b) {
    return a + -b;
}

Rational operator*(const Rational& a, const Rational& b) {
    if (AllSmall(a, b))
        return MakeRational(Int128{A::SmallValue(a.numerator_)} * A::SmallValue(b.numerator_),
                            Int128{A::SmallValue(a.denominator_)} * A::SmallValue(b.denominator_));
    return Reduce(Widen<Wider>(a.numerator_) * Widen<Wider>(b.numerator_),
                  Widen<Wider>(a.denominator_) * Widen<Wider>(b.denominator_));
}

Rational operator/(const Rational& a, const Rational& b) {
    // Tested first because the reciprocal below would have this zero as its denominator.
    if (b.numerator_.IsZero()) throw std::domain_error("exact: division by zero");
    // The reciprocal of a reduced fraction is already reduced; only the sign has to move up.
    // Dividing by -2/3 multiplies by -3/2.
    return a * RationalAccess::Reduced(b.Sign() < 0 ? -b.denominator_ : b.denominator_,
                                       b.Sign() < 0 ? -b.numerator_ : b.numerator_);
}

std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    // Equal denominators, as between any two whole numbers, need no multiplication.
    if (a.denominator_ == b.denominator_) return a.numerator_ <=> b.numerator_;
    if (AllSmall(a, b))
        return Int128{A::SmallValue(a.numerator_)} * A::SmallValue(b.denominator_) <=>
               Int128{A::SmallValue(b.numerator_)} * A::SmallValue(a.denominator_);
    // Cross-multiplying keeps the order because both denominators are positive: 1/3 against 2/5
    // compares 5 with 6.
    const Wider left = Widen<Wider>(a.numerator_) * Widen<Wider>(b.denominator_);
    const Wider right = Widen<Wider>(b.numerator_) * Widen<Wider>(a.denominator_);
    return left < right   ? std::strong_ordering::less
           : left > right ? std::strong_ordering::greater
                          : std::strong_ordering::equal;
}

}  // namespace exact
