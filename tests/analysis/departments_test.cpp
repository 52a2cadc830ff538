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
#include <random>
#include <string>
#include <vector>

#include "analysis/curve_model.h"
#include "analysis/numbers.h"
#include "analysis/view.h"
#include "analysis/wording.h"
#include "plan/run.h"
#include "random_grids.h"

namespace {

// Set by copy: g++ 12's release build warns of a false overlap when a
// literal is assigned to the settings' separator in place.
const analysis::Format& Comma() {
    static const analysis::Format comma{","};
    return comma;
}

using Cells = std::array<std::string, 8>;
using Column = analysis::DepartmentColumn;

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

analysis::View ViewOf(const Cells& cells, exact::Prices prices = analysis::kProgramPrices) {
    analysis::Settings settings;
    settings.prices = prices;
    settings.format = Comma();
    settings.withCurve = true;
    return analysis::MakeView(plan::ReaderOf(cells), settings);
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
    // Just below its load stamping no longer holds 32  28: 32  27 takes
    // over, 12,5 less.
    EXPECT_EQ(Cell(stamping, Column::kRange), "от 99,13 до 100,79 %; ниже — 32  27 (−12,5)");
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
    EXPECT_EQ(Cell(assemblyB, Column::kRange),
              "от 75,68 %, больше ничего не меняет; ниже — 32  27 (−12,5)");
    EXPECT_EQ(Cell(assemblyB, Column::kNext), "—");
    EXPECT_EQ(Cell(assemblyB, Column::kVerdict), "не ограничивает лучший план: запас 24,32 %");
    EXPECT_FALSE(assemblyB.limitsBest || assemblyB.bottleneck);
    // Assembly A, full: limits the best plan, every row has a verdict.
    EXPECT_EQ(Cell(table.rows[2], Column::kLoadBest), "100 %");
    for (const analysis::DepartmentRow& row : table.rows)
        EXPECT_FALSE(Cell(row, Column::kVerdict).empty()) << Cell(row, Column::kName);
}

analysis::View ViewWith(const Cells& cells, std::int32_t percent, exact::Bounds bounds = {}) {
    analysis::Settings settings;
    settings.format = Comma();
    settings.expandPercent = percent;
    settings.bounds = bounds;
    return analysis::MakeView(plan::ReaderOf(cells), settings);
}

// Stamping at 80 %: 100x/61 + 100y/60 <= 80 leaves 32  16 (680, 150 less);
// finishing at 80 %: 32  21 (742,5); assembly A at 80 %: 25  35 (812,5);
// assembly B keeps 32  28 (found by enumerating every plan by hand-written
// loads, not by this code).
TEST(DepartmentsTable, ALossIsWrittenWithAMinusAndCostsValue) {
    const analysis::DepartmentsTable& table = ViewWith(kWorkedExample, -20).departments;
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.headers[analysis::ColumnIndex(Column::kExpansion)], "−20 % мощности");
    EXPECT_EQ(Cell(table.rows[0], Column::kExpansion), "32  16 (−150)");
    EXPECT_EQ(Cell(table.rows[1], Column::kExpansion), "32  21 (−87,5)");
    EXPECT_EQ(Cell(table.rows[2], Column::kExpansion), "25  35 (−17,5)");
    EXPECT_EQ(Cell(table.rows[3], Column::kExpansion), "32  28 (0)");
    // The largest loss marks the bottleneck; a department with room whose
    // loss still costs says so; one whose loss costs nothing keeps its slack.
    EXPECT_TRUE(table.rows[0].bottleneck);
    EXPECT_FALSE(table.rows[1].bottleneck || table.rows[2].bottleneck || table.rows[3].bottleneck);
    EXPECT_EQ(Cell(table.rows[0], Column::kVerdict)
                  .rfind("узкое место: −20 % мощности здесь отнимают больше всего, −150", 0),
              0u);
    EXPECT_EQ(Cell(table.rows[1], Column::kVerdict)
                  .rfind("не ограничивает лучший план: запас 7,45 %, но −20 % отнимают −87,5", 0),
              0u);
    EXPECT_EQ(Cell(table.rows[2], Column::kVerdict)
                  .rfind("ограничивает лучший план; −20 % отнимают −17,5", 0),
              0u);
    EXPECT_EQ(Cell(table.rows[3], Column::kVerdict), "не ограничивает лучший план: запас 24,32 %");
    EXPECT_NE(table.note.find("−20 % мощности отнимают больше всего"), std::string::npos);
}

// Committed orders of 40 kitchens A need 125 % of assembly A: no plan meets
// them, and the summary, the chart and the table say so and why.
TEST(DepartmentsTable, OrdersNothingMeetsAreExplained) {
    const analysis::View view = ViewWith(kWorkedExample, 10, {40, std::nullopt, std::nullopt, 10});
    const std::string why =
        "Ни один целый план не выполняет заказы: «Сборка А» не вместит заказанные 40  0: "
        "загрузка 125 % мощности, на 25 % больше.";
    EXPECT_EQ(view.report.headline, why);
    EXPECT_TRUE(view.departments.rows.empty());
    ASSERT_TRUE(view.chart.has_value());
    EXPECT_TRUE(view.chart->region.empty());
    EXPECT_NE(std::find(view.chart->notes.begin(), view.chart->notes.end(),
                        "Области допустимых планов нет: «Сборка А» не вместит заказанные 40  0: "
                        "загрузка 125 % мощности, на 25 % больше."),
              view.chart->notes.end());
    // The answer breaks the greatest B as well as the least A.
    EXPECT_EQ(view.report.comparison,
              "Ответ программы 32  28 не укладывается в заказы и спрос: Кухни А меньше 40, "
              "Кухни В больше 10.");
}

// With at most 30 A the best plan is 30  30 (825); the program's answer
// 32  28 is worth more only because it breaks that bound, and the
// headline, the comparison and the prices' line say so.
TEST(DepartmentsTable, AnAnswerOutsideTheBoundsIsNamed) {
    const analysis::View view =
        ViewWith(kWorkedExample, 10, {std::nullopt, 30, std::nullopt, std::nullopt});
    EXPECT_EQ(view.report.headline,
              "При ценах 15 и 12,5 лучше всего делать 30  30: стоимость 825. Ответ программы "
              "32  28 дал бы 830, на 5 больше, но не укладывается в заказы и спрос.");
    EXPECT_EQ(view.report.comparison,
              "Ответ программы 32  28 не укладывается в заказы и спрос: Кухни А больше 30.");
    EXPECT_EQ(view.report.pricesLine,
              "Цены: Кухни А 15, Кухни В 12,5 — цены программы; заказы и спрос: Кухни А не больше "
              "30");
    // The bound is a line of its own; the dots and the region keep to it.
    ASSERT_TRUE(view.chart.has_value());
    ASSERT_EQ(view.chart->boundLines.size(), 1u);
    EXPECT_EQ(view.chart->boundLines[0].label, "Кухни А ≤ 30");
    ASSERT_TRUE(view.chart->boundLines[0].visible.has_value());
    EXPECT_EQ(view.chart->boundLines[0].visible->from.x, 30);
    for (const analysis::WorldPoint& p : view.chart->wholePlans) EXPECT_LE(p.x, 30) << p.y;
    for (const analysis::WorldPoint& p : view.chart->region) EXPECT_LE(p.x, 30) << p.y;
    EXPECT_FALSE(view.chart->wholePlans.empty());
}

// The bounds' dashed lines are named in the legend, on screen and on paper,
// only while some bound draws a line: a least quantity of 0 is the axis.
TEST(DepartmentsTable, TheLegendNamesTheBoundLinesOnlyWhereTheyAreDrawn) {
    const auto named = [](const std::vector<analysis::LegendEntry>& legend) {
        return std::count_if(legend.begin(), legend.end(), [](const analysis::LegendEntry& e) {
            return e.symbol == analysis::LegendSymbol::kBoundLine &&
                   e.text == "границы заказов и спроса";
        });
    };
    struct Case {
        const char* name;
        exact::Bounds bounds;
        long expected;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"least_zero_is_the_axis", {0, std::nullopt, 0, std::nullopt}, 0},
        {"greatest_a", {std::nullopt, 30, std::nullopt, std::nullopt}, 1},
        {"all_four_one_entry", {5, 30, 2, 40}, 1},
    };
    for (const Case& c : cases) {
        const analysis::View view = ViewWith(kWorkedExample, 10, c.bounds);
        ASSERT_TRUE(view.chart.has_value()) << c.name;
        EXPECT_EQ(named(view.chart->legend), c.expected) << c.name;
        EXPECT_EQ(named(analysis::PaperLegend(*view.chart)), c.expected) << c.name;
    }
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

TEST(DepartmentsTable, ExpandPercentTakesWholePercentsFromMinus99ToAThousandNotZero) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> percent;
    };
    // Each refusal keeps the last good value in a front end: nothing is
    // clamped into range or rounded.
    const Case cases[] = {
        {"10", 10}, {"1", 1},     {"1000", 1000}, {"+25 %", 25}, {" 7%", 7},       {"0010", 10},
        {"-5", -5}, {"-99", -99}, {"−20 %", -20}, {"1001", {}},  {"0", {}},        {"-0", {}},
        {"", {}},   {"-100", {}}, {"12,5", {}},   {"1e3", {}},   {"99999999", {}}, {"+", {}},
        {"-", {}},  {"%", {}},    {"10 0", {}},   {"+-5", {}},   {"--5", {}},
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
    EXPECT_EQ(analysis::Format{","}.Money(3221225470500), "32\u2009212\u2009254\u2009705");
    // A load just over 100 is never rounded down to 100.
    EXPECT_EQ(analysis::Format{","}.Percent(exact::Rational(100'000'001, 1'000'000)), "100,000001");
    EXPECT_EQ(analysis::Format{","}.Percent(exact::Rational(18140, 183)), "99,13");
}

// The first run of five or more digits in `text` that is not grouped,
// leaving alone the digits after a decimal separator; empty when none.
std::string UngroupedNumber(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] < '0' || text[at] > '9') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        const bool decimals = at > 0 && (text[at - 1] == ',' || text[at - 1] == '.');
        if (!decimals && end - at >= 5) return text.substr(at, end - at);
        at = end;
    }
    return {};
}

// Every number of the analysis is grouped by thousands, whatever the grid:
// the summary, the candidates' table (plans as the box writes them, values,
// corners), the chart's words and legend, the departments' table, the
// curve's words. Not the quotes of what was typed, nor the axes' ticks.
TEST(Numbers, EveryAnalysisTextGroupsBigNumbers) {
    std::vector<Cells> grids = {
        {"2147483647", "1", "1000000000", "2147483647", "1", "2147483647", "1000000000",
         "2147483647"},
        {"2218", "2219", "-26", "-76", "-1675499379", "-1676254790", "-21", "-57"},
    };
    std::mt19937 rng(20260517);
    for (int i = 0; i < 300; ++i)
        grids.push_back(random_grids::RandomCells(rng, random_grids::EntryMix::kWithLargePositive));
    int bigNumbers = 0;
    int bigValues = 0;
    int bigPlans = 0;
    for (const Cells& cells : grids) {
        const analysis::View view = ViewOf(cells, {1000, 1250});
        std::vector<std::string> texts;
        const analysis::Report& r = view.report;
        for (const std::string* line : {&r.headline, &r.pricesLine, &r.entriesLine, &r.answerLine,
                                        &r.bestLine, &r.comparison, &r.stopLine})
            texts.push_back(*line);
        for (const analysis::CandidateRow& row : r.rows) {
            const auto grouped = [&row](analysis::ReportColumn column) {
                return row.cells[analysis::ColumnIndex(column)].find("\u2009") != std::string::npos;
            };
            bigValues += grouped(analysis::ReportColumn::kValue);
            bigPlans += grouped(analysis::ReportColumn::kWholePlan);
            texts.insert(texts.end(), row.cells.begin(), row.cells.end());
            texts.push_back(row.cornerRounded);
        }
        if (view.chart) {
            const analysis::ChartModel& c = *view.chart;
            for (const std::string* info :
                 {&c.answerInfo, &c.bestInfo, &c.fractionalInfo, &c.valueLineLabel, &c.title})
                texts.push_back(*info);
            for (const analysis::CandidateMarks& m : c.candidates) texts.push_back(m.cornerInfo);
            for (const analysis::PlanPoint& p : c.plans) texts.push_back(p.info);
            texts.insert(texts.end(), c.notes.begin(), c.notes.end());
            for (const analysis::LegendEntry& e : c.legend) texts.push_back(e.text);
        }
        texts.push_back(view.stability.sentence);
        for (const analysis::DepartmentRow& row : view.departments.rows)
            texts.insert(texts.end(), row.cells.begin(), row.cells.end());
        const analysis::CurveModel& curve = view.curveModel;
        for (const std::string* text : {&curve.title, &curve.currentLabel, &curve.description})
            texts.push_back(*text);
        for (const std::size_t at : {std::size_t{0}, view.curve.points.size() / 2})
            if (at < view.curve.points.size())
                texts.push_back(analysis::SweepPointText(view.curve.request, view.curve.points[at],
                                                         analysis::Format{","}));
        for (const std::string& text : texts) {
            EXPECT_EQ(UngroupedNumber(text), "") << text;
            bigNumbers += text.find("\u2009") != std::string::npos;
        }
    }
    // The grids do reach the numbers in question, in the candidates' values
    // and plans too.
    EXPECT_GT(bigNumbers, 1000);
    EXPECT_GT(bigValues, 10);
    EXPECT_GT(bigPlans, 10);
}

// A dropped candidate's value is the 0 that Maximum compares, as the
// table's title says, on screen and on paper alike.
TEST(Numbers, DroppedCandidateIsValuedAsTheProgramValuesIt) {
    const analysis::Report report = ViewOf(kWorkedExample).report;
    const auto value = [](const analysis::CandidateRow& row) {
        return row.cells[analysis::ColumnIndex(analysis::ReportColumn::kValue)];
    };
    // Candidate 4, 32  31, overloads stamping; candidate 2 is the answer.
    EXPECT_EQ(report.rows[3].outcome, analysis::CandidateRow::Outcome::kDropped);
    EXPECT_EQ(value(report.rows[3]), "0");
    EXPECT_EQ(value(report.rows[1]), "830");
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
    // The best plan's star and the answer's ring name the candidates of
    // their plans too; a plan no candidate gives names none.
    EXPECT_EQ(view.chart->bestInfo,
              "Лучший целый план 23  37 (кандидаты 3, 5): стоимость 577,5 при ценах 5 и 12,5");
    EXPECT_EQ(view.chart->answerInfo,
              "Ответ программы 32  28 (кандидат 2): стоимость 510 при ценах 5 и 12,5");
    const analysis::View zero = ViewOf({"59", "107", "85", "14", "101", "115", "51", "46"});
    ASSERT_TRUE(zero.chart);
    EXPECT_EQ(zero.chart->answerInfo, "Ответ программы 0  0: стоимость 0 при ценах 15 и 12,5");
    EXPECT_EQ(zero.chart->bestInfo, "Лучший целый план 0  46: стоимость 575 при ценах 15 и 12,5");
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
    settings.format = Comma();
    settings.withCurve = true;
    const analysis::View view = analysis::MakeView(plan::ReaderOf(kWorkedExample), settings);
    const analysis::CurveModel& curve = view.curveModel;
    EXPECT_EQ(curve.yTitle, "Стоимость при ценах 5 и 12,5");
    EXPECT_EQ(curve.xTitle, "Сборка B, Кухни А");
    ASSERT_EQ(curve.samples.size(), 101u);
    // At 0 the program answers 32  28: 510 at these prices, not 830.
    ASSERT_TRUE(curve.samples[0].answerValue);
    EXPECT_EQ(*curve.samples[0].answerValue, 510);
    EXPECT_NE(
        analysis::SweepPointText(view.curve.request, view.curve.points[0], analysis::Format{","})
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
    settings.format = Comma();
    settings.withCurve = true;
    const analysis::View view = analysis::MakeView(
        plan::ReaderOf(Cells{"10", "85", "32", "0", "20", "51", "0", "37"}), settings);
    const analysis::CurveModel& curve = view.curveModel;
    ASSERT_FALSE(curve.gaps.empty());
    for (const analysis::CurveGap& gap : curve.gaps) {
        EXPECT_FALSE(gap.name.empty());
        EXPECT_LT(gap.from, gap.to);
    }
    EXPECT_NE(curve.description.find("Расчёт прерывается"), std::string::npos) << curve.description;
}

// Large entries at large prices give values past 2^53 cents, where a double
// is off by cents: every amount the curve's description writes is the exact
// least and greatest value over its entries.
TEST(CurveModel, DescriptionMoneyIsExact) {
    std::mt19937 rng(2025);
    int checked = 0;
    for (int n = 0; n < 40; ++n) {
        analysis::Settings settings;
        settings.format = Comma();
        settings.prices = {99'000'000 + static_cast<std::int64_t>(rng() % 1'000'000),
                           99'000'000 + static_cast<std::int64_t>(rng() % 1'000'000)};
        settings.curve.product = rng() % 2 ? exact::Product::kA : exact::Product::kB;
        settings.curve.department = exact::kAllDepartments[rng() % 4];
        settings.withCurve = true;
        Cells cells;
        for (std::string& cell : cells) cell = std::to_string(2'000'000'000 + rng() % 147'483'647);
        const analysis::View view = analysis::MakeView(plan::ReaderOf(cells), settings);
        std::optional<std::int64_t> answerLow, answerHigh, bestLow, bestHigh;
        const auto widen = [](std::optional<std::int64_t>& lo, std::optional<std::int64_t>& hi,
                              std::int64_t v) {
            lo = std::min(lo.value_or(v), v);
            hi = std::max(hi.value_or(v), v);
        };
        for (const analysis::SweepPoint& point : view.curve.points) {
            if (point.legacy == analysis::SweepPoint::Legacy::kMessage && point.legacyValueCents)
                widen(answerLow, answerHigh, *point.legacyValueCents);
            if (point.bestStatus == exact::Status::kOptimal)
                widen(bestLow, bestHigh, point.bestValueCents);
        }
        const auto range = [](const std::optional<std::int64_t>& lo,
                              const std::optional<std::int64_t>& hi) {
            return lo ? analysis::words::ValueRange(analysis::Format{","}.Money(*lo),
                                                    analysis::Format{","}.Money(*hi))
                      : std::string("—");
        };
        const std::string& text = view.curveModel.description;
        EXPECT_NE(text.find(". Ответ программы стоит " + range(answerLow, answerHigh) +
                            ", лучший целый план — " + range(bestLow, bestHigh) + "."),
                  std::string::npos)
            << text;
        checked += bestLow.has_value();
    }
    EXPECT_GT(checked, 20);
}

// A field refused as typed leaves the results at the values last accepted:
// every copy starts by saying so, as the window says it beside the field;
// after a bad entry too, and nothing when nothing is refused.
TEST(View, RefusedFieldsComeFirstInTheCopy) {
    analysis::Settings settings;
    settings.format = Comma();
    settings.prices = {100, 1250};  // "1" typed on the way to "1e3"
    settings.refused.priceA = exact::PriceError::kNotANumber;
    settings.refused.expand = true;
    settings.refused.curveTo = true;
    settings.curve.from = 30;
    settings.curve.to = 122;
    const std::string note =
        "Цена Кухни А — не число: только цифры и одна запятая или точка; показано при ценах 1 и "
        "12,5.\n"
        "Прибавка мощности одного отдела, процентов — целое число от −99 до 1000, кроме 0; "
        "показано при +10 %.\n"
        "Кривая: до — целое число от -2147483648 до 2147483647; показано от 30 до 122.";
    const analysis::View view = analysis::MakeView(plan::ReaderOf(kWorkedExample), settings);
    EXPECT_EQ(view.refusedNote, note);
    EXPECT_EQ(analysis::ViewAsText(view).rfind(note + "\n\nРазбор расчёта\n", 0), 0u);

    Cells bad = kWorkedExample;
    bad[4] = "6O";
    settings.refused = {};
    settings.refused.priceB = exact::PriceError::kTooManyDecimals;
    const analysis::View refused = analysis::MakeView(plan::ReaderOf(bad), settings);
    EXPECT_EQ(analysis::ViewAsText(refused).rfind(
                  "Цена Кухни В — не больше двух знаков после запятой; показано при ценах 1 и "
                  "12,5.\n\nРазбор расчёта\n",
                  0),
              0u);

    settings.refused = {};
    const analysis::View accepted = analysis::MakeView(plan::ReaderOf(kWorkedExample), settings);
    EXPECT_EQ(accepted.refusedNote, "");
    EXPECT_EQ(analysis::ViewAsText(accepted).rfind("Разбор расчёта\n", 0), 0u);
}

}  // namespace
