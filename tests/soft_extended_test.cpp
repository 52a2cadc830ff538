// SoftExtended held against the x87 (long double here), bit for bit: the
// 80-bit result (sign, exponent, all 64 significand bits) of every operation
// the calculation uses, and the double after the store, on operand pairs
// drawn by the kinds of operands where rounding goes wrong.
//
// KITCHENPLAN_SOFT_EXTENDED_PAIRS sets how many pairs (and operands for each
// conversion) a run draws: 10^7 by default (3.5 s in the dev build), 2 * 10^5
// under the sanitizers. For a long run set it to 10^9 (about six minutes on
// the 2-core development machine), and KITCHENPLAN_SOFT_EXTENDED_SEED to draw
// other pairs than the default seed's.

#include "platform/runtime/soft_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "tests/sanitized.h"
#include "tests/splitmix.h"

namespace {

using platform::SoftExtended;
using Image = SoftExtended::Image;

constexpr std::uint64_t kDefaultCount = testing_support::kSanitized ? 200'000 : 10'000'000;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::uint64_t Count() {
    return FromEnvironment("KITCHENPLAN_SOFT_EXTENDED_PAIRS", kDefaultCount);
}

// --- the hardware side ----------------------------------------------------

Image HardImage(long double x) {
    Image image;
    std::memcpy(&image.significand, &x, sizeof image.significand);
    std::memcpy(&image.signExponent, reinterpret_cast<const char*>(&x) + 8,
                sizeof image.signExponent);
    return image;
}

long double FromImage(Image image) {
    long double x = 0;
    std::memcpy(&x, &image.significand, sizeof image.significand);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &image.signExponent, sizeof image.signExponent);
    return x;
}

SoftExtended Soft(long double x) {
    return SoftExtended::FromImage(HardImage(x));
}

bool IsNaN(Image image) {
    return (image.signExponent & 0x7FFF) == 0x7FFF && (image.significand << 1) != 0;
}

// NaNs are alike: the software type keeps no payloads.
bool Same(Image soft, Image hard) {
    return IsNaN(soft) && IsNaN(hard) ? true : soft == hard;
}
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
bool Same(double soft, double hard) {
    if (std::isnan(soft) && std::isnan(hard)) return true;
    return BitsOf(soft) == BitsOf(hard);
}

std::string Hex(Image image) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, image.signExponent, image.significand);
    return text;
}
std::string Hex(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, BitsOf(value));
    return text;
}

// --- drawing operands -------------------------------------------------------

// The draws of this file: splitmix64, with significands and magnitudes.
class Random : public SplitMix {
  public:
    using SplitMix::SplitMix;
    std::uint64_t Significand() { return Next() | std::uint64_t{1} << 63; }
    // A magnitude of 1 to 64 bits, each length alike.
    std::uint64_t Magnitude() { return Next() >> Between(0, 63) | 1; }
};

// sign * significand * 2^(exponent - 63), significand with bit 63 set;
// below the normal range a denormal (or zero), above it infinity.
long double Make(bool negative, int exponent, std::uint64_t significand) {
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (exponent > 16383)
        return FromImage({std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)});
    if (exponent < -16382) {
        const int shift = -16382 - exponent;
        return FromImage({shift >= 64 ? 0 : significand >> shift, sign});
    }
    return FromImage({significand, static_cast<std::uint16_t>(sign | (exponent + 16383))});
}

long double Random64(Random& r, int low, int high) {
    return Make(r.Coin(), r.Between(low, high), r.Significand());
}

// 100/n stored as a double, as the calculation's percentages are.
long double Percentage(Random& r) {
    const long double n = static_cast<long double>(r.Next() >> r.Between(33, 63) | 1);
    const double stored = static_cast<double>(100 / n);
    return r.Coin() ? stored : -stored;
}

// A whole number up to 2^63, as whole-unit plans are.
long double Whole(Random& r) {
    const std::uint64_t magnitude = r.Next() >> r.Between(1, 63);
    return r.Coin() ? static_cast<long double>(magnitude) : -static_cast<long double>(magnitude);
}

using Pair = std::pair<long double, long double>;

struct Category {
    const char* name;
    Pair (*draw)(Random&);
};

const Category kCategories[] = {
    {"random_over_the_whole_range",
     [](Random& r) -> Pair {
         return {Random64(r, -16450, 16383), Random64(r, -16450, 16383)};
     }},
    {"random_exponents_close",
     [](Random& r) -> Pair {
         const int e = r.Between(-300, 300);
         return {Random64(r, e, e), Random64(r, e - 70, e + 70)};
     }},
    // b has a 1 exactly at half of a's last place, and any bits above it:
    // a +- b is a tie when no carry or borrow moves the last place. Then
    // one unit of b's last place either side of it, and b below half.
    {"exact_ties_in_add",
     [](Random& r) -> Pair {
         const int e = r.Between(-16000, 16000);
         const int gap = r.Between(1, 64);
         const std::uint64_t below = std::uint64_t{1} << (gap - 1);
         const std::uint64_t b = ((r.Significand() & ~(below - 1)) | below) | std::uint64_t{1}
                                                                                  << 63;
         return {Random64(r, e, e), Make(r.Coin(), e - gap, b)};
     }},
    {"near_ties_in_add",
     [](Random& r) -> Pair {
         const int e = r.Between(-300, 300);
         const int gap = r.Between(1, 66);
         const std::uint64_t below = gap <= 64 ? std::uint64_t{1} << (gap - 1) : 0;
         std::uint64_t b = gap <= 64 ? (r.Significand() & ~(below - 1)) | below : r.Significand();
         b = (r.Coin() ? b + 1 : b - 1) | std::uint64_t{1} << 63;
         return {Random64(r, e, e), Make(r.Coin(), e - gap, b)};
     }},
    // Significands of at most 33 bits: products of 65 or 66 bits, half of
    // them exact ties; one unit more or less in a's last place next to them.
    {"ties_and_near_ties_in_multiply",
     [](Random& r) -> Pair {
         const auto short33 = [&r] { return (r.Next() >> 31 | std::uint64_t{1} << 32) << 31; };
         std::uint64_t a = short33();
         const int nudge = r.Between(-1, 1);
         if (nudge != 0) a += static_cast<std::uint64_t>(static_cast<std::int64_t>(nudge));
         a |= std::uint64_t{1} << 63;
         const int e = r.Between(-8000, 8000);
         return {Make(r.Coin(), e, a), Make(r.Coin(), r.Between(-8000, 8000), short33())};
     }},
    // a = B * Q rounded, Q odd with 65 bits: a / B lies within a fraction of
    // a unit in the quotient's last place of the tie Q / 2. (Exact ties
    // cannot happen in a division.)
    {"near_ties_in_divide",
     [](Random& r) -> Pair {
         __extension__ using U128 = unsigned __int128;
         const std::uint64_t divisor = r.Next() >> r.Between(32, 63) | 1;
         const U128 quotient = U128{r.Significand()} << 1 | 1;
         const U128 product = quotient * divisor;
         const long double a =
             static_cast<long double>(static_cast<std::uint64_t>(product >> 64)) * 0x1p64L +
             static_cast<long double>(static_cast<std::uint64_t>(product));
         const int shift = r.Between(-200, 200);
         return {std::ldexp(r.Coin() ? a : -a, shift),
                 std::ldexp(static_cast<long double>(divisor), shift - r.Between(-3, 3))};
     }},
    // Nearly equal operands: everything cancels but a few low bits.
    {"cancellation",
     [](Random& r) -> Pair {
         const int e = r.Between(-1000, 1000);
         const std::uint64_t a = r.Significand();
         const std::uint64_t b = (a ^ (r.Next() >> r.Between(0, 63))) | std::uint64_t{1} << 63;
         return {Make(r.Coin(), e, a), Make(r.Coin(), e + r.Between(-1, 1), b)};
     }},
    {"zero_and_signed_zero",
     [](Random& r) -> Pair {
         const auto pick = [&r]() -> long double {
             switch (r.Between(0, 2)) {
                 case 0:
                     return 0.0L;
                 case 1:
                     return -0.0L;
                 default:
                     return Random64(r, -100, 100);
             }
         };
         const long double zero = r.Coin() ? 0.0L : -0.0L;
         return r.Coin() ? Pair{zero, pick()} : Pair{pick(), zero};
     }},
    {"wide_exponent_gaps",
     [](Random& r) -> Pair {
         const int e = r.Between(-16000, 16000);
         const int gap = r.Between(60, r.Coin() ? 200 : 4000);
         return r.Coin() ? Pair{Random64(r, e, e), Random64(r, e - gap, e - gap)}
                         : Pair{Random64(r, e - gap, e - gap), Random64(r, e, e)};
     }},
    // What the calculation computes: percentages 100/n, whole numbers,
    // their products and sums (loads, values), 100 minus those.
    {"values_of_the_calculation",
     [](Random& r) -> Pair {
         const auto one = [&r]() -> long double {
             switch (r.Between(0, 4)) {
                 case 0:
                     return Percentage(r);
                 case 1:
                     return Whole(r);
                 case 2:
                     return Percentage(r) * Percentage(r);
                 case 3:
                     return Percentage(r) * Whole(r) + Percentage(r) * Whole(r);
                 default:
                     return 100 - Percentage(r) * Whole(r);
             }
         };
         return {one(), one()};
     }},
    // Around the places where the store to a double rounds: at the double's
    // last bit, exact halves and one unit of the extended value either
    // side, on the denormal grid and next to overflow too.
    {"double_store_ties",
     [](Random& r) -> Pair {
         const int e = r.Coin()   ? r.Between(-1080, -1015)
                       : r.Coin() ? r.Between(1015, 1030)
                                  : r.Between(-100, 100);
         const int drop = 11 + (e < -1022 ? -1022 - e : 0);
         std::uint64_t s = r.Significand();
         if (drop <= 64) {
             const std::uint64_t half = std::uint64_t{1} << (drop - 1);
             s = (s & ~(half - 1)) | half;
             s += static_cast<std::uint64_t>(static_cast<std::int64_t>(r.Between(-1, 1)));
             s |= std::uint64_t{1} << 63;
         }
         return {Make(r.Coin(), e, s), Random64(r, e - 80, e - 40)};
     }},
    {"infinities_nans_and_extremes",
     [](Random& r) -> Pair {
         const auto one = [&r]() -> long double {
             using L = std::numeric_limits<long double>;
             const long double values[] = {L::infinity(),
                                           L::quiet_NaN(),
                                           L::max(),
                                           L::min(),
                                           L::denorm_min(),
                                           0.0L,
                                           Random64(r, -16445, -16382),
                                           Random64(r, 16300, 16383)};
             const long double v = values[r.Between(0, 7)];
             return r.Coin() ? v : -v;
         };
         return {one(), one()};
     }},
};
constexpr int kCategoryCount = static_cast<int>(std::size(kCategories));

// --- tallies ----------------------------------------------------------------

enum Op { kAdd, kSubtract, kMultiply, kDivide, kCompare, kStore, kOpCount };
const char* const kOpNames[] = {"add", "subtract", "multiply", "divide", "compare", "store"};

struct Tally {
    std::array<std::array<std::uint64_t, kCategoryCount>, kOpCount> mismatches{};
    std::array<std::uint64_t, kOpCount> checked{};
    std::string examples;
    int exampleCount = 0;

    // `describe` is called only for a difference.
    template <typename Describe>
    void Add(Op op, int category, bool same, Describe&& describe) {
        ++checked[op];
        if (same) return;
        ++mismatches[op][category];
        if (exampleCount++ < 12) examples += "  " + describe() + "\n";
    }
    std::uint64_t Total(Op op) const {
        std::uint64_t total = 0;
        for (std::uint64_t n : mismatches[op]) total += n;
        return total;
    }
    std::string Report() const {
        std::string text;
        for (int op = 0; op < kOpCount; ++op) {
            text += std::string(kOpNames[op]) + ": " + std::to_string(Total(Op(op))) + " of " +
                    std::to_string(checked[op]) + " differ";
            for (int c = 0; c < kCategoryCount; ++c)
                if (mismatches[op][c] != 0)
                    text += std::string(", ") + kCategories[c].name + " " +
                            std::to_string(mismatches[op][c]);
            text += "\n";
        }
        return text + "first differences (sign and exponent:significand):\n" + examples;
    }
};

int CompareBits(bool less, bool greater, bool equal, bool lessEqual, bool greaterEqual,
                bool unequal) {
    return less | greater << 1 | equal << 2 | lessEqual << 3 | greaterEqual << 4 | unequal << 5;
}

TEST(SoftExtendedTest, ArithmeticAndStoreMatchTheX87BitForBit) {
    const std::uint64_t pairs = Count();
    Random random(FromEnvironment("KITCHENPLAN_SOFT_EXTENDED_SEED", 20261215));
    Tally tally;
    std::array<std::uint64_t, kCategoryCount> drawn{};
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const int c = static_cast<int>(i % kCategoryCount);
        ++drawn[c];
        const Pair pair = kCategories[c].draw(random);
        const long double a = pair.first;
        const long double b = pair.second;
        const SoftExtended sa = Soft(a);
        const SoftExtended sb = Soft(b);
        const auto operands = [&] { return Hex(HardImage(a)) + " " + Hex(HardImage(b)); };

        const long double hard[] = {a + b, a - b, a * b, a / b};
        const SoftExtended soft[] = {sa + sb, sa - sb, sa * sb, sa / sb};
        for (int op = kAdd; op <= kDivide; ++op) {
            const Image s = soft[op].ToImage();
            const Image h = HardImage(hard[op]);
            tally.Add(Op(op), c, Same(s, h), [&] {
                return std::string(kOpNames[op]) + " " + operands() + ": " + Hex(s) + ", x87 " +
                       Hex(h);
            });
            // Both stores from the same 80 bits.
            const double sd = static_cast<double>(soft[op]);
            const double hd = static_cast<double>(hard[op]);
            tally.Add(kStore, c, Same(sd, hd),
                      [&] { return "store " + Hex(h) + ": " + Hex(sd) + ", x87 " + Hex(hd); });
        }
        const double sd = static_cast<double>(sa);
        const double hd = static_cast<double>(a);
        tally.Add(kStore, c, Same(sd, hd), [&] { return "store " + Hex(HardImage(a)); });

        const int s = CompareBits(sa<sb, sa> sb, sa == sb, sa <= sb, sa >= sb, sa != sb);
        const int h = CompareBits(a<b, a> b, a == b, a <= b, a >= b, a != b);
        tally.Add(kCompare, c, s == h, [&] { return "compare " + operands(); });
    }
    for (int op = 0; op < kOpCount; ++op)
        EXPECT_EQ(tally.Total(Op(op)), 0U) << kOpNames[op] << "\n" << tally.Report();
    for (int c = 0; c < kCategoryCount; ++c) EXPECT_GT(drawn[c], 0U) << kCategories[c].name;
}

// The conversions into the extended type, the cut to a 64-bit integer and
// the comparisons with doubles and integers, on random operands.
TEST(SoftExtendedTest, ConversionsMatchTheX87BitForBit) {
    const std::uint64_t count = Count();
    Random r(FromEnvironment("KITCHENPLAN_SOFT_EXTENDED_SEED", 20261215) + 1);
    std::uint64_t fromInt32 = 0, fromInt64 = 0, fromDouble = 0, toInt64 = 0, compared = 0;
    std::string first;  // the first difference of each kind
    const auto note = [&first](std::uint64_t& counter, bool same, auto&& describe) {
        if (same) return;
        if (counter++ == 0) first += "  " + describe() + "\n";
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        // Magnitudes of every length, both signs (wrapping is defined).
        const auto u32 = static_cast<std::uint32_t>(r.Next() >> r.Between(32, 63));
        const auto n32 = static_cast<std::int32_t>(r.Coin() ? u32 : 0 - u32);
        note(fromInt32, Same(SoftExtended(n32).ToImage(), HardImage(n32)),
             [&] { return "int32 " + std::to_string(n32); });

        const std::uint64_t u64 = r.Magnitude();
        const auto n64 = static_cast<std::int64_t>(r.Coin() ? u64 : 0 - u64);
        note(fromInt64, Same(SoftExtended(n64).ToImage(), HardImage(n64)),
             [&] { return "int64 " + std::to_string(n64); });

        // Every kind of double: normal, denormal, zero, infinity, NaN.
        std::uint64_t bits = r.Next();
        if (r.Between(0, 7) == 0) bits &= 0x800FFFFFFFFFFFFF;
        if (r.Between(0, 31) == 0) bits &= 0x8000000000000000;
        if (r.Between(0, 15) == 0) bits |= 0x7FF0000000000000;
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        note(fromDouble, Same(SoftExtended(d).ToImage(), HardImage(d)),
             [&] { return "double " + Hex(d); });

        // The cut, within the 64-bit range.
        const long double x = Random64(r, -2, 62);
        note(toInt64, static_cast<std::int64_t>(Soft(x)) == static_cast<std::int64_t>(x),
             [&] { return "cut " + Hex(HardImage(x)); });

        // An extended value against a double and an integer next to it.
        const long double y = Random64(r, -60, 61);
        const double near = static_cast<double>(y) * (1 + r.Between(-1, 1) * 0x1p-52);
        const std::int64_t whole = static_cast<std::int64_t>(y) + r.Between(-1, 1);
        const SoftExtended sy = Soft(y);
        const int soft =
            CompareBits(sy<near, sy> near, sy == near, sy<whole, sy> whole, sy == whole);
        const int hard = CompareBits(y<near, y> near, y == near, y<whole, y> whole, y == whole);
        note(compared, soft == hard, [&] { return "compare " + Hex(HardImage(y)); });
    }
    EXPECT_EQ(fromInt32, 0U) << first;
    EXPECT_EQ(fromInt64, 0U) << first;
    EXPECT_EQ(fromDouble, 0U) << first;
    EXPECT_EQ(toInt64, 0U) << first;
    EXPECT_EQ(compared, 0U) << first;
}

// --- the edges, one row each ------------------------------------------------

struct EdgeCase {
    const char* name;
    enum class Kind { kFromInt64, kFromDouble, kStore, kCut } kind;
    std::int64_t integer;
    double dbl;
    long double extended;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftExtendedEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(SoftExtendedEdgeTest, MatchesTheX87) {
    const EdgeCase& c = GetParam();
    switch (c.kind) {
        case EdgeCase::Kind::kFromInt64:
            EXPECT_EQ(Hex(SoftExtended(c.integer).ToImage()),
                      Hex(HardImage(static_cast<long double>(c.integer))));
            break;
        case EdgeCase::Kind::kFromDouble:
            EXPECT_EQ(Hex(SoftExtended(c.dbl).ToImage()), Hex(HardImage(c.dbl)));
            break;
        case EdgeCase::Kind::kStore: {
            const volatile long double x = c.extended;  // the store at run time
            EXPECT_EQ(Hex(static_cast<double>(Soft(c.extended))), Hex(static_cast<double>(x)));
            break;
        }
        case EdgeCase::Kind::kCut:
            EXPECT_EQ(static_cast<std::int64_t>(Soft(c.extended)),
                      static_cast<std::int64_t>(c.extended));
            break;
    }
}

using K = EdgeCase::Kind;
constexpr long double kDoubleLeast = 0x1p-1074L;
constexpr long double kDoubleLargest = 0x1.fffffffffffffp1023L;
const EdgeCase kEdges[] = {
    {"int64_min", K::kFromInt64, std::numeric_limits<std::int64_t>::min(), 0, 0},
    {"int64_max", K::kFromInt64, std::numeric_limits<std::int64_t>::max(), 0, 0},
    {"int64_minus_one", K::kFromInt64, -1, 0, 0},
    {"int64_zero", K::kFromInt64, 0, 0, 0},
    {"int32_min", K::kFromInt64, std::numeric_limits<std::int32_t>::min(), 0, 0},
    {"double_minus_zero", K::kFromDouble, 0, -0.0, 0},
    {"double_least_denormal", K::kFromDouble, 0, 0x1p-1074, 0},
    {"double_largest_denormal", K::kFromDouble, 0, 0x0.fffffffffffffp-1022, 0},
    {"double_largest", K::kFromDouble, 0, 0x1.fffffffffffffp1023, 0},
    {"double_infinity", K::kFromDouble, 0, -std::numeric_limits<double>::infinity(), 0},
    {"store_tie_to_even_down", K::kStore, 0, 0, 1 + 0x1p-53L},
    {"store_tie_to_even_up", K::kStore, 0, 0, 1 + 3 * 0x1p-53L},
    {"store_just_above_a_tie", K::kStore, 0, 0, 1 + 0x1p-53L + 0x1p-63L},
    {"store_minus_zero", K::kStore, 0, 0, -0.0L},
    {"store_half_least_denormal_to_zero", K::kStore, 0, 0, kDoubleLeast / 2},
    {"store_above_half_least_denormal", K::kStore, 0, 0, kDoubleLeast / 2 * (1 + 0x1p-63L)},
    {"store_denormal_tie", K::kStore, 0, 0, kDoubleLeast * 2.5L},
    {"store_rounds_up_to_least_normal", K::kStore, 0, 0, 0x1p-1022L * (1 - 0x1p-60L)},
    {"store_tiny_extended", K::kStore, 0, 0, 0x1p-16000L},
    {"store_largest_stays", K::kStore, 0, 0, kDoubleLargest*(1 + 0x1p-54L)},
    {"store_overflows_at_half_above_largest", K::kStore, 0, 0, kDoubleLargest + 0x1p970L},
    {"store_huge_extended", K::kStore, 0, 0, -0x1p16000L},
    {"cut_minus_half", K::kCut, 0, 0, -0.5L},
    {"cut_just_below_one", K::kCut, 0, 0, 1 - 0x1p-64L},
    {"cut_largest_below_2_pow_63", K::kCut, 0, 0, 0x1p63L - 1},
    {"cut_minus_2_pow_63", K::kCut, 0, 0, -0x1p63L},
    {"cut_fraction_of_a_big_number", K::kCut, 0, 0, 0x1p40L + 0.75L},
};

INSTANTIATE_TEST_SUITE_P(Edges, SoftExtendedEdgeTest, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return info.param.name;
                         });

// The compiler folds constant long double expressions; the software type,
// from the same doubles and integers, must come to the same bits, whether it
// is folded too (constexpr) or computed at run time.
TEST(SoftExtendedTest, FoldedConstantsGiveTheSameBits) {
    constexpr long double third = 100.0L / 3;
    constexpr SoftExtended softThird = SoftExtended{100} / 3;
    constexpr long double sum = 15 * static_cast<long double>(0.1) + 12.5L * 0.3;
    constexpr SoftExtended softSum = 15 * SoftExtended{0.1} + SoftExtended{12.5} * 0.3;
    constexpr long double rest = 100 - static_cast<long double>(0.01) * 33;
    constexpr SoftExtended softRest = 100 - SoftExtended{0.01} * 33;
    static_assert(SoftExtended{12.5} * 2 == 25 && softThird * 3 == 100);
    volatile int hundred = 100;  // the same at run time
    EXPECT_EQ(Hex(softThird.ToImage()), Hex(HardImage(third)));
    EXPECT_EQ(Hex((SoftExtended{hundred} / 3).ToImage()), Hex(HardImage(third)));
    EXPECT_EQ(Hex(softSum.ToImage()), Hex(HardImage(sum)));
    EXPECT_EQ(Hex(softRest.ToImage()), Hex(HardImage(rest)));
    EXPECT_EQ(Hex(static_cast<double>(softThird)), Hex(static_cast<double>(third)));
}

}  // namespace
