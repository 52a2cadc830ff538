// The words of the what-if parts and the chart at the user's prices.
// Expected texts are the worked example's figures worked out by hand (the
// plan 32  28 ties with 31  29 at a price of A of 12,5; 10 % more stamping
// lets 32  31 fit), never read off this code.

#include "analysis/whatif_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/chart_model.h"
#include "analysis/report.h"
#include "plan/run.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

struct WhatIf {
    analysis::Analysis analysis;
    const exact::Problem& problem() const { return analysis.problem; }
    const exact::Solution& solution() const { return *analysis.solution; }
};

WhatIf Solve(const Cells& cells, exact::Prices prices) {
    return {analysis::Analyze(plan::ReaderOf(cells), prices)};
}

analysis::Report ReportOf(const WhatIf& w) {
    return analysis::MakeReport(w.analysis, analysis::Format{","});
}

TEST(StabilityTest, WorkedExampleInWordsAndExactly) {
    const WhatIf w = Solve(kWorkedExample, analysis::kProgramPrices);
    const analysis::Stability s =
        analysis::MakeStability(w.solution(), w.problem().prices, analysis::Format{","});
    EXPECT_EQ(s.sentence,
              "План 32  28 остаётся лучшим при цене Кухни А от 12,5 без верхней границы "
              "(Кухни В по 12,5) и при цене Кухни В от 0 до 15 (Кухни А по 15).");
    EXPECT_EQ(s.exact,
              "Точные границы: цена Кухни А от 25/2 без верхней границы, цена Кухни В от 0 до 15.");
    // At the program's own prices the summary names no prices.
    const analysis::Report report = ReportOf(w);
    EXPECT_EQ(report.answerLine, "Ответ программы: 32  28, стоимость 830");
    EXPECT_EQ(report.bestLine, "Лучший целый план: 32  28, стоимость 830");
}

TEST(StabilityTest, OtherPricesValueTheAnswerAtThemAndNameItsOwn) {
    // At 10 and 12.5 B is worth more per unit than A: 23  37 (hull vertex)
    // is worth 230 + 462,5 = 692,5, against 32  28's 320 + 350 = 670.
    const analysis::Report report = ReportOf(Solve(kWorkedExample, {1000, 1250}));
    EXPECT_EQ(report.bestLine, "Лучший целый план при ценах 10 и 12,5: 23  37, стоимость 692,5");
    EXPECT_EQ(report.answerLine,
              "Ответ программы: 32  28 (выбран при её ценах 15 и 12,5), при ценах 10 и 12,5 "
              "стоимость 670");
    EXPECT_EQ(report.comparison,
              "Программа ответила 32  28, а лучший целый план 23  37 даёт на 22,5 больше.");
}

TEST(StabilityTest, AfterAnErrorTheAnswerHasNoValue) {
    // Stamping and finishing parallel: the run ends at candidate 1.
    const WhatIf w = Solve({"10", "20", "0", "0", "10", "20", "0", "0"}, {2000, 1250});
    ASSERT_EQ(w.analysis.run.answerKind, analysis::ExplainedRun::AnswerKind::kError);
    const analysis::Report report = ReportOf(w);
    EXPECT_EQ(report.answerLine,
              "Ответ программы: сообщение об ошибке «Floating point division by zero.»");
    EXPECT_EQ(report.comparison.rfind("Расчёт прервался ошибкой, а лучший целый план ", 0), 0u);
}

TEST(FractionTextTest, ExactDecimalsPlainOthersRoundedAndMarked) {
    EXPECT_EQ(analysis::Format{","}.Fraction(exact::Rational(25, 2)), "12,5");
    EXPECT_EQ(analysis::Format{","}.Fraction(exact::Rational(1, 8)), "0,125");
    EXPECT_EQ(analysis::Format{","}.Fraction(exact::Rational(1740, 61)), "≈28,525");
    EXPECT_EQ(analysis::Format{"."}.Fraction(exact::Rational(1, 16)), "≈0.063");
}

TEST(WhatIfChartTest, ProgramsPricesDrawTheHullAndTheValueLine) {
    const WhatIf w = Solve(kWorkedExample, analysis::kProgramPrices);
    const analysis::ChartModel chart = analysis::MakeChartModel(w.analysis, analysis::Format{","});
    ASSERT_TRUE(chart.best && chart.valueLine);
    EXPECT_EQ(chart.best->at, (analysis::WorldPoint{32, 28}));
    EXPECT_EQ(chart.valueLineLabel, "15x + 12,5y = 830");
    EXPECT_EQ(chart.hull.size(), w.solution().hull.size());
    EXPECT_EQ(analysis::ValueLineDirection(analysis::kProgramPrices),
              (analysis::WorldPoint{-5, 6}));
}

TEST(WhatIfChartTest, OtherPricesMoveTheBestPlanAndTurnTheValueLine) {
    const WhatIf w = Solve(kWorkedExample, {1000, 1250});
    const analysis::ChartModel chart = analysis::MakeChartModel(w.analysis, analysis::Format{","});
    ASSERT_TRUE(chart.best && chart.valueLine);
    EXPECT_EQ(chart.best->at, (analysis::WorldPoint{23, 37}));
    EXPECT_EQ(chart.valueLineLabel, "10x + 12,5y = 692,5");
    // Both ends of the line are worth the best plan's value.
    for (const analysis::WorldPoint end : {chart.valueLine->from, chart.valueLine->to})
        EXPECT_NEAR(10 * end.x + 12.5 * end.y, 692.5, 1e-9);
    EXPECT_EQ(analysis::ValueLineDirection({1000, 1250}), (analysis::WorldPoint{-5, 4}));
    // The program's answer stays where its run put it.
    ASSERT_TRUE(chart.answer);
    EXPECT_EQ(chart.answer->at, (analysis::WorldPoint{32, 28}));
}

// The legend lists what the chart can show, and the hull only with a best
// plan: the same table is painted and measured.
TEST(WhatIfChartTest, LegendListsDepartmentsThenSymbols) {
    const analysis::ChartModel chart = analysis::MakeChartModel(
        Solve(kWorkedExample, analysis::kProgramPrices).analysis, analysis::Format{","});
    ASSERT_GE(chart.legend.size(), 6u);
    EXPECT_EQ(chart.legend[0].symbol, analysis::LegendSymbol::kHeading);
    EXPECT_EQ(chart.legend[1].text, "Штамповка   61 / 60");
    EXPECT_EQ(chart.legend[4].text, "Сборка B   0 / 37");
    const auto has = [](const analysis::ChartModel& c, analysis::LegendSymbol symbol) {
        return std::any_of(c.legend.begin(), c.legend.end(),
                           [symbol](const analysis::LegendEntry& e) { return e.symbol == symbol; });
    };
    EXPECT_TRUE(has(chart, analysis::LegendSymbol::kHull));
    const analysis::ChartModel idle = analysis::MakeChartModel(
        Solve({"0", "0", "0", "0", "5", "7", "0", "0"}, analysis::kProgramPrices).analysis,
        analysis::Format{","});
    EXPECT_FALSE(has(idle, analysis::LegendSymbol::kHull));
    EXPECT_EQ(idle.legend[3].symbol, analysis::LegendSymbol::kIdleDepartment);
    EXPECT_EQ(idle.legend[3].text, "Сборка А   не работает");

    // On paper, for a reader with the table beside it: the departments, the
    // candidates' circle, dot and cross, the ring, the star, the value line
    // and the fractional optimum where it is marked.
    const auto symbols = [](const std::vector<analysis::LegendEntry>& legend) {
        std::vector<analysis::LegendSymbol> seen;
        for (const analysis::LegendEntry& e : legend) seen.push_back(e.symbol);
        return seen;
    };
    using S = analysis::LegendSymbol;
    const std::vector<S> paper = {S::kDepartmentLine, S::kDepartmentLine, S::kDepartmentLine,
                                  S::kDepartmentLine, S::kCorner,         S::kKept,
                                  S::kDropped,        S::kAnswer,         S::kBest,
                                  S::kValueLine};
    std::vector<S> marked = paper;
    marked.push_back(S::kFractional);
    ASSERT_TRUE(chart.fractional && chart.fractional->inside);
    EXPECT_EQ(symbols(analysis::PaperLegend(chart)), marked);
    // Seen away from it, the fractional optimum is not marked, nor named.
    const analysis::ChartModel away = analysis::ZoomedChart(chart, {0, 10, 0, 10});
    ASSERT_FALSE(away.fractional->inside);
    EXPECT_EQ(symbols(analysis::PaperLegend(away)), paper);
}

}  // namespace
