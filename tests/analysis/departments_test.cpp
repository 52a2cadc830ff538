// The departments' table and how the analysis writes numbers. Expected texts
// are the worked example's figures worked out by hand (stamping holds 32
// 28 at 32/61 + 28/60 of its capacity; 32  29 needs 32/61 + 29/60 of it),
// never read off this code.

#include "analysis/departments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "analysis/curve_model.h"
#include "analysis/numbers.h"
#include "analysis/view.h"
#include "plan/run.h"

namespace {

using Cells = std::array<std::string, 8>;
using Column = analysis::DepartmentColumn;

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

analysis::View ViewOf(const Cells& cells, exact::Prices prices = exact::kLegacyPrices) {
    analysis::Settings settings;
    settings.prices = prices;
    return analysis::MakeView(plan::ReaderOf(cells), settings, ",");
}

std::string Cell(const analysis::DepartmentRow& row, Column column) {
    return row.cells[analysis::ColumnIndex(column)];
}

TEST(DepartmentsTable, WorkedExampleByHand) {
    const analysis::DepartmentsTable& table = ViewOf(kWorkedExample).departments;
    EXPECT_EQ(table.title,
              "Отделы при ценах 15 и 12,5 (загрузка, запас и границы — в % мощности отдела)");
    ASSERT_EQ(table.rows.size(), 4u);
    const analysis::DepartmentRow& stamping = table.rows[0];
    // 3628/3660 = 99,126..; the range ends at 3689/3660 = 100,792.., where
    // 32  29 (842,5, 12,5 more) fits; 10 % more lets 32  31 in (+37,5).
    EXPECT_EQ(Cell(stamping, Column::kLoadBest), "99,13 %");
    EXPECT_EQ(stamping.exact[analysis::ColumnIndex(Column::kLoadBest)], "18140/183");
    EXPECT_EQ(Cell(stamping, Column::kSlack), "0,87 %");
    EXPECT_EQ(Cell(stamping, Column::kRange), "от 99,13 до 100,79 %");
    EXPECT_EQ(Cell(stamping, Column::kNext), "32  29 (+12,5)");
    EXPECT_EQ(Cell(stamping, Column::kExpansion), "32  31 (+37,5)");
    EXPECT_TRUE(stamping.limitsBest && stamping.bottleneck);
    // The verdict says what the bottleneck is, and who limits next: at
    // 32  31 assembly A is full and finishing nearly so.
    EXPECT_EQ(Cell(stamping, Column::kVerdict),
              "узкое место: +10 % мощности здесь дают больше всего, +37,5; дальше ограничивают "
              "«Отделка» и «Сборка А»");
    // Assembly B has room to spare: no upper end, a verdict with its slack.
    const analysis::DepartmentRow& assemblyB = table.rows[3];
    EXPECT_EQ(Cell(assemblyB, Column::kLoadBest), "75,68 %");
    EXPECT_EQ(Cell(assemblyB, Column::kRange), "от 75,68 %, больше ничего не меняет");
    EXPECT_EQ(Cell(assemblyB, Column::kNext), "—");
    EXPECT_EQ(Cell(assemblyB, Column::kVerdict), "не ограничивает лучший план: запас 24,32 %");
    EXPECT_FALSE(assemblyB.limitsBest || assemblyB.bottleneck);
    // Assembly A, full: limits the best plan, every row has a verdict.
    EXPECT_EQ(Cell(table.rows[2], Column::kLoadBest), "100 %");
    for (const analysis::DepartmentRow& row : table.rows)
        EXPECT_FALSE(Cell(row, Column::kVerdict).empty()) << Cell(row, Column::kName);
}

TEST(DepartmentsTable, OtherPricesTheirPlanAndTheAnswersLoad) {
    // At 5 and 12,5 the best plan is 23  37; the program's answer stays 32
    // 28, which fills assembly A.
    const analysis::DepartmentsTable& table = ViewOf(kWorkedExample, {500, 1250}).departments;
    EXPECT_NE(table.title.find("при ценах 5 и 12,5"), std::string::npos);
    EXPECT_EQ(Cell(table.rows[2], Column::kLoadBest), "71,88 %");  // 23/32
    EXPECT_EQ(Cell(table.rows[2], Column::kLoadAnswer), "100 %");
    EXPECT_EQ(Cell(table.rows[3], Column::kLoadBest), "100 %");  // 37/37
}

TEST(DepartmentsTable, IdleDepartmentAndNoBestPlan) {
    const analysis::DepartmentsTable& idle =
        ViewOf({"61", "85", "32", "0", "60", "51", "0", "0"}).departments;
    ASSERT_EQ(idle.rows.size(), 4u);
    EXPECT_TRUE(idle.rows[3].idle);
    EXPECT_EQ(Cell(idle.rows[3], Column::kVerdict), "не работает: ничего не ограничивает");
    const analysis::DepartmentsTable& negative =
        ViewOf({"-1", "85", "32", "0", "60", "51", "0", "37"}).departments;
    EXPECT_TRUE(negative.rows.empty());
    EXPECT_FALSE(negative.unavailable.empty());
}

TEST(DepartmentsTable, ExpandPercentTakesOnlyWholePercentsFromOneToAThousand) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> percent;
    };
    // Each refusal keeps the last good value in a front end: nothing is
    // clamped into range or rounded.
    const Case cases[] = {
        {"10", 10},       {"1", 1},  {"1000", 1000}, {"+25 %", 25}, {" 7%", 7},   {"0010", 10},
        {"1001", {}},     {"0", {}}, {"", {}},       {"-5", {}},    {"12,5", {}}, {"1e3", {}},
        {"99999999", {}}, {"+", {}}, {"%", {}},      {"10 0", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::ParseExpandPercent(c.text), c.percent) << '"' << c.text << '"';
}

TEST(DepartmentsTable, CopiedTextHoldsStabilityAndTheTable) {
    const std::string text = analysis::ViewAsText(ViewOf(kWorkedExample));
    for (const char* part :
         {"Ответ программы: 32  28, стоимость 830", "План 32  28 остаётся лучшим",
          "Отдел\tЗагрузка: лучший план", "Штамповка\t99,13 %\t99,13 %", "Узкое место — отдел"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST(Numbers, GroupedByThousandsWithAThinSpace) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"1234", "1234"},                                  // four digits stay together
        {"12345", "12\u2009345"},                          // five are grouped
        {"32212254705", "32\u2009212\u2009254\u2009705"},  // the number that was not
        {"-12345,5", "-12\u2009345,5"},                    // sign and decimals kept
        {"0,125", "0,125"},
        {"2147483647", "2\u2009147\u2009483\u2009647"},
    };
    for (const auto& row : rows) EXPECT_EQ(analysis::Grouped(row.in), row.out) << row.in;
    EXPECT_EQ(analysis::PlanText({715827882, 0}), "715\u2009827\u2009882  0");
    EXPECT_EQ(analysis::Money(3221225470500, ","), "32\u2009212\u2009254\u2009705");
    // A load just over 100 is never rounded down to 100.
    EXPECT_EQ(analysis::PercentText(exact::Rational(100'000'001, 1'000'000), ","), "100,000001");
    EXPECT_EQ(analysis::PercentText(exact::Rational(18140, 183), ","), "99,13");
}

}  // namespace

namespace {

// The chart labels each whole plan once, by its own point, with exactly the
// candidates the table lists for it: on the worked example 3 and 5 give
// 23  37, candidate 1 gives 23  36.
TEST(ChartPoints, EachPlanLabelledWithItsOwnCandidates) {
    const analysis::View view = ViewOf(kWorkedExample, {500, 1250});
    ASSERT_TRUE(view.chart);
    const auto find = [&view](analysis::WorldPoint at) -> const analysis::PlanPoint* {
        for (const analysis::PlanPoint& p : view.chart->plans)
            if (p.at.at == at) return &p;
        return nullptr;
    };
    const analysis::PlanPoint* twentyThreeThirtySeven = find({23, 37});
    const analysis::PlanPoint* twentyThreeThirtySix = find({23, 36});
    ASSERT_TRUE(twentyThreeThirtySeven && twentyThreeThirtySix);
    EXPECT_EQ(twentyThreeThirtySeven->label, "3, 5");
    EXPECT_EQ(twentyThreeThirtySix->label, "1");
    // Pointing at a plan: its value at the chosen prices, its candidates,
    // what it overloads.
    EXPECT_EQ(twentyThreeThirtySix->info,
              "Целый план 23  36 (кандидат 1): стоимость 565 при ценах 5 и 12,5");
    const analysis::PlanPoint* dropped = find({32, 31});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->info,
              "Целый план 32  31 (кандидат 4): стоимость 547,5 при ценах 5 и 12,5; перегружает "
              "«Штамповка»");
    // The fractional optimum is marked, and said in words.
    ASSERT_TRUE(view.chart->fractional);
    EXPECT_EQ(view.chart->fractionalInfo.rfind("Дробный оптимум ", 0), 0u);
}

TEST(Headline, TheBestPlanAndWhatTheAnswerBringsAtTheSamePrices) {
    EXPECT_EQ(ViewOf(kWorkedExample).report.headline,
              "При ценах 15 и 12,5 лучше всего делать 32  28: стоимость 830. Ответ программы — тот "
              "же план.");
    EXPECT_EQ(ViewOf(kWorkedExample, {500, 1250}).report.headline,
              "При ценах 5 и 12,5 лучше всего делать 23  37: стоимость 577,5. Ответ программы 32  "
              "28 дал бы 510, на 67,5 меньше.");
    EXPECT_EQ(ViewOf({"22", "0", "0", "0", "0", "10", "0", "0"}).report.headline,
              "При ценах 15 и 12,5 лучше всего делать 22  10: стоимость 455. Программа ответа не "
              "дала: «Floating point division by zero.».");
}

// The curve values both lines at the chosen prices, fits its value axis to
// them, names the stretch where the run ends in an error, and says all of it
// in words.
TEST(CurveModel, OnePriceBasisFittedAxisAndNamedGaps) {
    analysis::Settings settings;
    settings.prices = {500, 1250};
    settings.curve.product = exact::Product::kA;
    settings.curve.department = exact::Department::kAssemblyB;  // 0 now: 0 to 100
    const analysis::View view = analysis::MakeView(plan::ReaderOf(kWorkedExample), settings, ",");
    const analysis::CurveModel& curve = view.curveModel;
    EXPECT_EQ(curve.yTitle, "Стоимость при ценах 5 и 12,5");
    EXPECT_EQ(curve.xTitle, "Сборка B, Кухни А");
    ASSERT_EQ(curve.samples.size(), 101u);
    // At 0 the program answers 32  28: 510 at these prices, not 830.
    ASSERT_TRUE(curve.samples[0].answerValue);
    EXPECT_EQ(*curve.samples[0].answerValue, 510);
    EXPECT_NE(analysis::SweepPointText(view.curve.request, view.curve.points[0], ",")
                  .find("Лучший целый план: 23  37, стоимость 577,5"),
              std::string::npos);
    // Every value lies inside the view, which is fitted to them: their
    // span and a little room, not more.
    double low = 1e300, high = -1e300;
    for (const analysis::CurveSample& s : curve.samples) {
        for (const auto& v : {s.answerValue, s.bestValue})
            if (v) {
                EXPECT_TRUE(*v > curve.view.bottom && *v < curve.view.top) << s.entry;
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
    }
    EXPECT_LT(curve.view.Height(), 1.25 * (high - low));
    EXPECT_NE(curve.description.find("Ответ программы стоит от "), std::string::npos)
        << curve.description;
}

TEST(CurveModel, RangeEndsTakeWholeNumbersOfThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> bound;
    };
    const Case cases[] = {
        {"30", 30},
        {" -7 ", -7},
        {"+12", 12},
        {"00061", 61},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"", {}},
        {"-", {}},
        {"1,5", {}},
        {"1e3", {}},
        {"1 000", {}},
        {"--1", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::ParseCurveBound(c.text), c.bound) << '"' << c.text << '"';
}

TEST(CurveModel, ErrorStretchesAreNamed) {
    // Stamping's entry for B from -2 to 3: at 0 stamping is parallel to
    // nothing but meets assembly B's line only where the run divides by zero
    // (rule 5 with a zero coefficient); the stretch carries the error's name.
    analysis::Settings settings;
    settings.curve.product = exact::Product::kB;
    settings.curve.department = exact::Department::kStamping;
    settings.curve.from = -2;
    settings.curve.to = 3;
    const analysis::View view = analysis::MakeView(
        plan::ReaderOf(Cells{"10", "85", "32", "0", "20", "51", "0", "37"}), settings, ",");
    const analysis::CurveModel& curve = view.curveModel;
    ASSERT_FALSE(curve.gaps.empty());
    for (const analysis::CurveGap& gap : curve.gaps) {
        EXPECT_FALSE(gap.name.empty());
        EXPECT_LT(gap.from, gap.to);
    }
    EXPECT_NE(curve.description.find("Расчёт прерывается"), std::string::npos) << curve.description;
}

}  // namespace
