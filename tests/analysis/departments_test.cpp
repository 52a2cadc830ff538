// The departments' table and how the analysis writes numbers. Expected texts
// are the worked example's figures worked out by hand (stamping holds 32
// 28 at 32/61 + 28/60 of its capacity; 32  29 needs 32/61 + 29/60 of it),
// never read off this code.

#include "analysis/departments.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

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
