// The calculation, from eight cell texts to what the user sees. Expected
// results come from worked examples done by hand and from exact rational
// arithmetic (tests/model), never from this code.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "plan/plan_data.h"
#include "plan/run.h"
#include "plan/stages.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/message_sink.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2

struct Seen {
    std::vector<std::string> messages;
    std::string error;  // what escaped the run, if anything
};

Seen Click(const Cells& cells) {
    Seen seen;
    const platform::ScopedMessageSink sink(
        [&seen](std::string_view text) { seen.messages.emplace_back(text); });
    try {
        plan::RunCalculation(plan::ReaderOf(cells), plan::PlanStages());
    } catch (const platform::EMathError& error) {
        platform::SetFpuState();
        seen.error = error.what();
    }
    return seen;
}

const char kZeroDivide[] = "Floating point division by zero";
const char kInvalidOp[] = "Invalid floating point operation";
const std::string kBadEntry(plan::kBadEntryMessage);

struct GridCase {
    const char* name;
    Cells cells;
    std::string message;  // empty when the run must fail
    std::string error;    // empty when the run must show `message`
};

// Test names, not bytes, in failure messages.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueTest : public testing::TestWithParam<GridCase> {};

TEST_P(CatalogueTest, ShowsExactlyTheExpectedBox) {
    const GridCase& c = GetParam();
    const Seen seen = Click(c.cells);
    if (c.error.empty()) {
        EXPECT_EQ(seen.error, "");
        EXPECT_EQ(seen.messages, std::vector<std::string>{c.message});
    } else {
        EXPECT_EQ(seen.error, c.error);
        EXPECT_TRUE(seen.messages.empty()) << "a failed run showed " << seen.messages.front();
    }
}

const GridCase kCatalogue[] = {
    {"worked_example", {"61", "85", "32", "0", "60", "51", "0", "37"}, "32  28", ""},
    {"worked_example_in_other_spellings",
     {" 61", "+85", "$20", "-0", "x3C", "0X33", "000", "0x25"},
     "32  28",
     ""},
    {"start_up_zeros_divide_by_zero", {"0", "0", "0", "0", "0", "0", "0", "0"}, "", kZeroDivide},
    {"idle_department_divides_by_zero",
     {"61", "85", "32", "0", "60", "51", "0", "0"},
     "",
     kZeroDivide},
    {"parallel_lines_divide_by_zero",
     {"10", "20", "32", "0", "20", "40", "0", "37"},
     "",
     kZeroDivide},
    {"coinciding_lines_are_an_invalid_operation",
     {"10", "10", "32", "0", "10", "10", "0", "37"},
     "",
     kInvalidOp},
    // Departments 1 and 2 have the same slope; the rounding of their
    // percentages leaves a tiny r3, and the corner lies beyond 2^63.
    {"nearly_parallel_lines_overflow_truncation",
     {"10", "26", "-1", "-3", "120", "312", "-2", "-5"},
     "",
     kInvalidOp},
    // 100/30 is stored rounded up, so the exact optimum (10, 15) overloads
    // department 1 by 2.7e-15 percent and every other corner is out too.
    {"extended_sum_drops_the_exact_optimum",
     {"20", "40", "30", "25", "30", "20", "45", "50"},
     "0  0",
     ""},
    {"entry_22_comes_back_as_21", {"22", "0", "-1", "-2", "0", "10", "-3", "-4"}, "21  10", ""},
    // 3 * 33.333333333333336 is 100.000000000000007 in extended precision.
    {"exactly_fitting_plan_of_3_dropped",
     {"3", "0", "-1", "-2", "0", "10", "-3", "-4"},
     "0  0",
     ""},
    {"plan_of_4_fits_exactly", {"4", "0", "-1", "-2", "0", "10", "-3", "-4"}, "4  10", ""},
    {"negative_departments_allow_huge_plans",
     {"2218", "2219", "-26", "-76", "-1675499379", "-1676254790", "-21", "-57"},
     "1675501502  1.26568891389938E15",
     ""},
    {"bad_entry_in_first_cell", {"x", "85", "32", "0", "60", "51", "0", "37"}, kBadEntry, ""},
    {"bad_entry_in_last_cell", {"61", "85", "32", "0", "60", "51", "0", "37 "}, kBadEntry, ""},
    // Cells (2, 1) and (1, 3): reading stops at (1, 3); one box, no result.
    {"two_bad_cells_one_message", {"61", "85", "3.2", "0", "6O", "51", "0", "37"}, kBadEntry, ""},
    {"bad_entry_beats_a_division_error", {"0", "0", "0", "0", "0", "0", "0", ""}, kBadEntry, ""},
};

INSTANTIATE_TEST_SUITE_P(Grids, CatalogueTest, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             return info.param.name;
                         });

TEST(RunTest, EveryRunStartsFromScratch) {
    const Cells worked{"61", "85", "32", "0", "60", "51", "0", "37"};
    const Cells zeros{"0", "0", "0", "0", "0", "0", "0", "0"};
    const Cells badLast{"1", "2", "3", "4", "5", "6", "7", "?"};
    EXPECT_EQ(Click(zeros).error, kZeroDivide);
    EXPECT_EQ(Click(worked).messages, std::vector<std::string>{"32  28"});
    EXPECT_EQ(Click(badLast).messages, std::vector<std::string>{kBadEntry});
    EXPECT_EQ(Click(worked).messages, std::vector<std::string>{"32  28"});
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 unit rounding every result to a 53-bit significand: the default of
// some systems, and what a library loaded into the process may leave behind.
void LowerX87PrecisionToDouble() {
    const std::uint16_t x87 = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(x87));
}

TEST(RunTest, EveryRunRestoresExtendedPrecision) {
    // Each of these grids gives another answer when the run computes with
    // 53-bit significands ("6  38" becomes "1  60", for one).
    struct {
        Cells cells;
        std::string message;
        std::string error;
    } const grids[] = {
        {{"0", "6", "44", "14", "60", "-1476803235", "0", "67"}, "6  38", ""},
        {{"50", "65", "29", "0", "0", "2147483647", "72", "3"}, "0  0", ""},
        {{"0", "1638", "-7963297", "1639", "88", "1109192994", "0", "1109870157"}, "", kInvalidOp},
    };
    for (const auto& grid : grids) {
        LowerX87PrecisionToDouble();
        const Seen seen = Click(grid.cells);
        EXPECT_EQ(seen.error, grid.error) << grid.cells[0] << " " << grid.cells[1];
        if (grid.error.empty()) {
            EXPECT_EQ(seen.messages, std::vector<std::string>{grid.message}) << grid.cells[0];
        }
    }
}
#endif

TEST(RunTest, ReadsEachCellOnceInColumnOrder) {
    std::vector<std::pair<int, int>> order;
    const platform::ScopedMessageSink sink([](std::string_view) {});
    const Cells worked{"61", "85", "32", "0", "60", "51", "0", "37"};
    plan::RunCalculation(
        [&order, &worked](int column, int row) {
            order.emplace_back(column, row);
            return worked[plan::CellIndex(column, row)];
        },
        plan::PlanStages());
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {1, 3}, {1, 4},
                                                    {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    EXPECT_EQ(order, expected);
}

// Stage-level checks: fixtures written straight into the plan data.
class StagesTest : public testing::Test {
  protected:
    void SetUp() override {
        for (int p = 1; p <= plan::kProducts; ++p)
            for (int d = 1; d <= plan::kDepartments; ++d) plan::Coef[p][d] = 0;
    }
    void SetCandidates(const std::array<std::pair<double, double>, 6>& points) {
        for (int k = 1; k <= plan::kCandidates; ++k) {
            plan::PointX[k] = points[static_cast<std::size_t>(k - 1)].first;
            plan::PointY[k] = points[static_cast<std::size_t>(k - 1)].second;
        }
    }
    static std::string Shown() {
        std::string shown;
        const platform::ScopedMessageSink sink([&shown](std::string_view t) { shown = t; });
        plan::Maximum();
        return shown;
    }
};

TEST_F(StagesTest, WorkedExampleCorners) {
    plan::Coef[1][1] = 61, plan::Coef[1][2] = 85, plan::Coef[1][3] = 32, plan::Coef[1][4] = 0;
    plan::Coef[2][1] = 60, plan::Coef[2][2] = 51, plan::Coef[2][3] = 0, plan::Coef[2][4] = 37;
    plan::ConvertToPercentages(plan::Coef);
    plan::NahTo4ek();
    // Four decimals worked out by hand from the two lines of each pair.
    const double x[] = {23.4615, 32, 23.3833, 32, 23.3333, 32};
    const double y[] = {36.9231, 28.5246, 37, 31.8, 37, 37};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(plan::PointX[k], x[k - 1], 5e-5) << "candidate " << k;
        EXPECT_NEAR(plan::PointY[k], y[k - 1], 5e-5) << "candidate " << k;
    }
    plan::Dopusk();
    const double keptX[] = {23, 32, 23, 0, 23, 0};
    const double keptY[] = {36, 28, 37, 0, 37, 0};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(plan::PointX[k], keptX[k - 1]) << "candidate " << k;
        EXPECT_EQ(plan::PointY[k], keptY[k - 1]) << "candidate " << k;
    }
    EXPECT_EQ(Shown(), "32  28");
}

TEST_F(StagesTest, IdleDepartmentStopsAtItsFirstCandidate) {
    plan::Coef[1][1] = 61, plan::Coef[1][2] = 85, plan::Coef[1][3] = 32;
    plan::Coef[2][1] = 60, plan::Coef[2][2] = 51;
    plan::ConvertToPercentages(plan::Coef);
    SetCandidates({{{-7, -7}, {-7, -7}, {-7, -7}, {-7, -7}, {-7, -7}, {-7, -7}}});
    EXPECT_THROW(plan::NahTo4ek(), platform::EZeroDivide);
    EXPECT_NEAR(plan::PointX[1], 23.4615, 5e-5);
    EXPECT_EQ(plan::PointX[2], 32);
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(plan::PointX[k], -7) << "candidate " << k;
}

TEST_F(StagesTest, EntriesThatComeBackBelowThemselves) {
    // Department 1 limits only A (entry n), department 2 only B: candidate 1
    // is (100/(100/n), 10) with the percentage stored as a double.
    std::set<int> below;
    for (int n = 1; n <= 100; ++n) {
        plan::Coef[1][1] = n, plan::Coef[2][1] = 0;
        plan::Coef[1][2] = 0, plan::Coef[2][2] = 10;
        plan::Coef[1][3] = -1, plan::Coef[2][3] = -3;
        plan::Coef[1][4] = -2, plan::Coef[2][4] = -4;
        plan::ConvertToPercentages(plan::Coef);
        plan::NahTo4ek();
        if (plan::PointX[1] < n) below.insert(n);
        if (n == 3 || n == 7 || n == 25) {
            EXPECT_EQ(plan::PointX[1], n);
        }
        if (n == 29 || n == 31) {
            EXPECT_GT(plan::PointX[1], n);
        }
    }
    EXPECT_EQ(below, (std::set<int>{11, 22, 44, 83, 88, 91}));
    EXPECT_EQ(plan::PointY[1], 10);
}

TEST_F(StagesTest, NegativeCandidatesAreCutThenTested) {
    SetCandidates({{{-0.5, 10}, {-1, 10}, {10, -1}, {7.9, -0.99}, {0, 0}, {3, 4}}});
    plan::Dopusk();
    const double x[] = {0, 0, 0, 7, 0, 3};
    const double y[] = {10, 0, 0, 0, 0, 4};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(plan::PointX[k], x[k - 1]) << "candidate " << k;
        EXPECT_EQ(plan::PointY[k], y[k - 1]) << "candidate " << k;
        EXPECT_FALSE(std::signbit(plan::PointX[k])) << "candidate " << k;
    }
}

TEST_F(StagesTest, OutOfRangeCoordinateFailsEvenInADroppedSlot) {
    SetCandidates({{{32, 28}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {-1e19, 5}}});
    EXPECT_THROW(plan::Dopusk(), platform::EInvalidOp);
    // Exactly -2^63 truncates without error, and the sign test drops it.
    SetCandidates({{{32, 28}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {-0x1p63, 5}}});
    EXPECT_NO_THROW(plan::Dopusk());
    EXPECT_EQ(plan::PointX[6], 0);
    EXPECT_EQ(plan::PointY[6], 0);
}

TEST_F(StagesTest, CapacityLimitIsTestedInExtendedPrecision) {
    plan::Coef[1][1] = 3, plan::Coef[1][2] = 4;  // become 33.333333333333336 and 25
    plan::ConvertToPercentages(plan::Coef);
    // (3, 0) needs 100.000000000000007 percent of department 1: dropped,
    // though the sum rounded to a double would be exactly 100. (4, 0) fills
    // department 2 exactly but needs 133 percent of department 1.
    SetCandidates({{{3, 0}, {2, 0}, {2.9, 0}, {4, 0}, {0, 0}, {0, 0}}});
    plan::Dopusk();
    EXPECT_EQ(plan::PointX[1], 0);
    EXPECT_EQ(plan::PointX[2], 2);
    EXPECT_EQ(plan::PointX[3], 2);
    EXPECT_EQ(plan::PointX[4], 0);
}

TEST_F(StagesTest, ExactlyFullDepartmentIsStillAdmissible) {
    plan::Coef[1][2] = 4, plan::Coef[2][2] = 5;  // 25 and 20 percent
    plan::ConvertToPercentages(plan::Coef);
    SetCandidates({{{4, 0}, {0, 5}, {2, 2.5}, {4, 1}, {0, 0}, {0, 0}}});
    plan::Dopusk();  // (2, 2) takes 90 percent; (4, 1) takes 120
    EXPECT_EQ(plan::PointX[1], 4);
    EXPECT_EQ(plan::PointY[2], 5);
    EXPECT_EQ(plan::PointX[3], 2);
    EXPECT_EQ(plan::PointY[3], 2);
    EXPECT_EQ(plan::PointX[4], 0);
}

TEST_F(StagesTest, EqualValuesGoToTheLowestCandidate) {
    // (10, 0) and (0, 12) are both worth 150.
    SetCandidates({{{0, 0}, {10, 0}, {0, 12}, {0, 0}, {0, 0}, {0, 0}}});
    EXPECT_EQ(Shown(), "10  0");
    SetCandidates({{{0, 0}, {0, 12}, {10, 0}, {0, 0}, {1, 10}, {0, 0}}});
    EXPECT_EQ(Shown(), "0  12");
}

TEST_F(StagesTest, BestValueIsComparedAsAStoredDouble) {
    // Candidate 1 is worth 15 * (2^55 + 8) = 15 * 2^55 + 120, stored as the
    // double 15 * 2^55 + 128. Candidate 2 is worth 15 * 2^55 + 125: more than
    // candidate 1 exactly, less than the stored best, so candidate 1 stays.
    SetCandidates({{{0x1p55 + 8, 0}, {0x1p55, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    EXPECT_EQ(Shown(), "3.6028797018964E16  0");
}

TEST_F(StagesTest, NothingOfValueShowsZeroZero) {
    SetCandidates({{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    EXPECT_EQ(Shown(), "0  0");
}

}  // namespace
