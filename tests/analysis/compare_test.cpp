// Two scenarios side by side. The best plans below are worked out by hand
// from the worked example (61 85 32 0 / 60 51 0 37: 32  28 for 830 at 15
// and 12,5), never read off this code.

#include "analysis/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/wording.h"
#include "plan/run.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2

// The format is built on the first call and lives until the program ends, so the returned
// reference stays good. The strings expected below, such as "97,65 %", depend on its comma.
const analysis::Format& Comma() {
    static const analysis::Format comma{","};
    return comma;
}

// Only the format is set here; the prices stay at the defaults, and the expected costs rest on
// them: 15 · 32 + 12,5 · 28 = 830.
analysis::View ViewOf(const Cells& cells) {
    analysis::Settings settings;
    settings.format = Comma();
    return analysis::MakeView(plan::ReaderOf(cells), settings);
}

// A 0 means that the department does not limit that kitchen. Stamping stops one more B at 32  28:
// 32/61 + 28/60 = 0,991, but with 29 it is 1,008.
const Cells kWorked{"61", "85", "32", "0", "60", "51", "0", "37"};
// Finishing handles only 40 of kitchens B: at x = 32 it allows
// y <= 40 * 53/85 = 24,9, so 32  24 for 780 (x = 31 gives 31  25, 777,5);
// finishing, not stamping, now stops one more unit of B.
const Cells kFinishing40{"61", "85", "32", "0", "60", "40", "0", "37"};
// Assembly B at 36 still leaves 32  28 its room.
const Cells kAssemblyB36{"61", "85", "32", "0", "60", "51", "0", "36"};
// Nothing limits kitchens B.
const Cells kBUnlimited{"61", "85", "32", "0", "0", "0", "0", "0"};
// A negative entry still reads as a number, so the sentence names it as the reason for having no
// best plan, not as bad data.
const Cells kNegative{"-61", "85", "32", "0", "60", "51", "0", "37"};
// The second character of "6O" is the letter O, not a zero, so the entry for finishing, kitchens B
// is not a number.
const Cells kBadFinishingB{"61", "85", "32", "0", "60", "6O", "0", "37"};

struct SentenceCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only ASCII
    // letters and digits.
    const char* name;
    Cells a;
    Cells b;
    std::string sentence;
    // The first further difference (the numbers that changed), or empty
    // where none is said.
    std::string entries;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SentenceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

class CompareSentence : public testing::TestWithParam<SentenceCase> {};

// Both grids go through the whole path from cells to view to comparison. The order matters: the
// sentence tells how Б differs from А, so swapping the grids turns "на 50 меньше" into "на 50
// больше".
TEST_P(CompareSentence, SaysWhatDiffers) {
    const SentenceCase& c = GetParam();
    const analysis::Comparison comparison = analysis::Compare(ViewOf(c.a), ViewOf(c.b));
    EXPECT_EQ(comparison.sentence, c.sentence);
    // Other differences may still be listed when no entries are expected; what must not appear is
    // a line like "Другие числа…".
    if (c.entries.empty()) {
        for (const std::string& line : comparison.differences)
            EXPECT_EQ(line.find("числа"), std::string::npos) << line;
    } else {
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(comparison.differences.empty());
        EXPECT_EQ(comparison.differences.front(), c.entries);
    }
}

// The cases cover the same plan, a moved plan in both directions, bad data on either or both
// sides, and no best plan on one or both. Changed entries are listed department by department,
// although Cells holds them column by column: stamping's А and В come before finishing's В.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareSentence,
    testing::Values(
        SentenceCase{"SameGrid", kWorked, kWorked,
                     "В обоих сценариях лучший план один и тот же: 32  28, стоимость 830.",
                     "Числа таблицы в обоих сценариях одни и те же."},
        SentenceCase{"OtherNumbersSamePlan", kWorked, kAssemblyB36,
                     "В обоих сценариях лучший план один и тот же: 32  28, стоимость 830.",
                     "Другие числа в сценарии Б: Сборка B, Кухни В 37 → 36."},
        SentenceCase{"LessFinishingLimitsSooner", kWorked, kFinishing40,
                     "В сценарии Б лучший план 32  24, на 50 меньше: «Отделка» ограничивает "
                     "раньше.",
                     "Другие числа в сценарии Б: Отделка, Кухни В 51 → 40."},
        SentenceCase{"MoreFinishingLimitsLater", kFinishing40, kWorked,
                     "В сценарии Б лучший план 32  28, на 50 больше: «Отделка» ограничивает "
                     "позже.",
                     "Другие числа в сценарии Б: Отделка, Кухни В 40 → 51."},
        SentenceCase{"BadEntryInB", kWorked, kBadFinishingB,
                     "В сценарии Б неверные данные («Отделка», Кухни В): лучшие планы не "
                     "сравнить.",
                     ""},
        SentenceCase{"BadEntryInA", kBadFinishingB, kWorked,
                     "В сценарии А неверные данные («Отделка», Кухни В): лучшие планы не "
                     "сравнить.",
                     ""},
        SentenceCase{"BothBad", kBadFinishingB, kBadFinishingB,
                     "В обоих сценариях неверные данные: лучшие планы не сравнить.", ""},
        SentenceCase{"UnboundedInB", kWorked, kBUnlimited,
                     "В сценарии Б лучшего целого плана нет (выпуск «Кухни В» не ограничен ни "
                     "одним отделом), а в сценарии А лучший план 32  28, стоимость 830.",
                     "Другие числа в сценарии Б: Штамповка, Кухни В 60 → 0; Отделка, Кухни В "
                     "51 → 0; Сборка B, Кухни В 37 → 0."},
        SentenceCase{"NegativeInA", kNegative, kWorked,
                     "В сценарии А лучшего целого плана нет (отрицательная мощность: "
                     "«Штамповка», Кухни А), а в сценарии Б лучший план 32  28, стоимость 830.",
                     "Другие числа в сценарии Б: Штамповка, Кухни А -61 → 61."},
        SentenceCase{
            "NeitherHasABest", kNegative, kBUnlimited,
            "В сценарии А лучшего целого плана нет (отрицательная мощность: "
            "«Штамповка», Кухни А). В сценарии Б лучшего целого плана нет (выпуск "
            "«Кухни В» не ограничен ни одним отделом).",
            "Другие числа в сценарии Б: Штамповка, Кухни А -61 → 61; Штамповка, Кухни В 60 → 0; "
            "Отделка, Кухни В 51 → 0; Сборка B, Кухни В 37 → 0."}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

// The reference points into the comparison's own rows, so the comparison must outlive it; keep it
// in a variable rather than passing a temporary.
const analysis::CompareRow& Row(const analysis::Comparison& comparison, const std::string& label) {
    const auto it =
        std::find_if(comparison.rows.begin(), comparison.rows.end(),
                     [&label](const analysis::CompareRow& row) { return row.label == label; });
    // GoogleTest reports the exception as a failure of the running test, with the missing label in
    // its message, and end() is never dereferenced.
    if (it == comparison.rows.end()) throw std::runtime_error("no row " + label);
    return *it;
}

TEST(Compare, TableSideBySide) {
    const analysis::Comparison comparison =
        analysis::Compare(ViewOf(kWorked), ViewOf(kFinishing40), "март", "");
    // A scenario's name follows its letter after a dash; an empty name leaves the plain heading.
    // Headings 1 and 2 stand over cells 0 and 1 of a row, since heading 0 belongs to the labels.
    EXPECT_EQ(comparison.headers[1], "Сценарий А — март");
    EXPECT_EQ(comparison.headers[2], "Сценарий Б");
    const analysis::CompareRow& best = Row(comparison, "Лучший целый план");
    EXPECT_EQ(best.cells[0], "32  28");
    EXPECT_EQ(best.cells[1], "32  24");
    EXPECT_TRUE(best.differs);
    // 15 · 32 + 12,5 · 24 = 780.
    EXPECT_EQ(Row(comparison, "Стоимость").cells[1], "780");
    EXPECT_FALSE(Row(comparison, "Цены").differs);
    // Finishing at 32  24: 32/85 + 24/40 = 97,65 %; before, 32/85 + 28/51.
    EXPECT_EQ(Row(comparison, "Отделка: загрузка").cells[1], "97,65 %");
    EXPECT_EQ(Row(comparison, "Отделка: загрузка").cells[0], "92,55 %");
    // With 25 of B finishing would need 32/85 + 25/40 = 1,001, while stamping would still have
    // room at 0,941. Assembly A is full at 32 in both scenarios.
    EXPECT_EQ(Row(comparison, "Ограничивают лучший план").cells[1], "«Отделка» и «Сборка А»");
    EXPECT_EQ(Row(comparison, "Ограничивают лучший план").cells[0], "«Штамповка» и «Сборка А»");
}

TEST(Compare, ABadEntryLeavesItsColumnSayingSo) {
    const analysis::Comparison comparison =
        analysis::Compare(ViewOf(kWorked), ViewOf(kBadFinishingB));
    for (const char* label : {"Ответ программы", "Лучший целый план"})
        EXPECT_EQ(Row(comparison, label).cells[1], "неверные данные") << label;
    // A load cannot be worked out without a plan, so the cell holds a dash; the words "неверные
    // данные" stand in the plan rows.
    EXPECT_EQ(Row(comparison, "Штамповка: загрузка").cells[1], "—");
    // The chart keeps А's region alone and says why Б has none.
    ASSERT_TRUE(comparison.chart);
    EXPECT_FALSE(comparison.chart->regions[0].polygon.empty());
    EXPECT_TRUE(comparison.chart->regions[1].polygon.empty());
    EXPECT_FALSE(comparison.chart->regions[1].best);
    ASSERT_EQ(comparison.chart->notes.size(), 1u);
    EXPECT_EQ(comparison.chart->notes[0], "Сценарий Б: области нет — неверные данные.");
    // With bad data on both sides there is no region to draw, so there is no chart at all.
    EXPECT_FALSE(analysis::Compare(ViewOf(kBadFinishingB), ViewOf(kBadFinishingB)).chart);
}

TEST(Compare, ChartHoldsBothRegionsInTheirOwnColours) {
    const analysis::View a = ViewOf(kWorked);
    const analysis::View b = ViewOf(kBUnlimited);
    const analysis::Comparison comparison = analysis::Compare(a, b);
    ASSERT_TRUE(comparison.chart);
    const analysis::CompareChart& chart = *comparison.chart;
    // Compares all four channels, so the checks for different colours below pass as soon as one
    // channel differs.
    const auto same = [](analysis::palette::Colour x, analysis::palette::Colour y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue && x.alpha == y.alpha;
    };
    EXPECT_FALSE(same(chart.regions[0].fill, chart.regions[1].fill));
    EXPECT_FALSE(same(chart.regions[0].outline, chart.regions[1].outline));
    // The view holds each scenario's own.
    for (const analysis::View* view : {&a, &b}) {
        // The shared view must enclose the view each scenario has on its own chart, so that
        // neither region loses a part by being shown together.
        const analysis::WorldRect& own = view->chart->view;
        EXPECT_LE(chart.view.left, own.left);
        EXPECT_GE(chart.view.right, own.right);
        EXPECT_LE(chart.view.bottom, own.bottom);
        EXPECT_GE(chart.view.top, own.top);
    }
    ASSERT_TRUE(chart.regions[0].best);
    EXPECT_TRUE(chart.regions[0].best->inside);
    EXPECT_EQ(chart.regions[0].best->at, (analysis::WorldPoint{32, 28}));
    EXPECT_EQ(chart.regions[0].bestLabel, "А: 32  28");
    EXPECT_FALSE(chart.regions[1].best);
    // Column 2 is all zeros, so the region runs upwards without end. It has no best plan to mark,
    // and the note tells the reader that only a part is drawn.
    EXPECT_TRUE(chart.regions[1].unbounded);
    EXPECT_EQ(chart.notes,
              std::vector<std::string>{"Сценарий Б: область не ограничена, показана её часть."});

    // Both best plans are named, in their scenario's colour, on the plot.
    const analysis::Comparison two = analysis::Compare(a, ViewOf(kFinishing40));
    // A second comparison is needed here because kBUnlimited has no best plan, and so no label for
    // Б.
    const analysis::ChartPicture picture =
        analysis::LayOutCompareChart(*two.chart, 640, 420, 13, Comma());
    ASSERT_EQ(picture.labels.size(), 2u);
    EXPECT_EQ(picture.labels[0].text, "А: 32  28");
    EXPECT_EQ(picture.labels[1].text, "Б: 32  24");
    EXPECT_TRUE(same(picture.labels[1].colour, analysis::palette::kScenarioB));
    // The two plans share x = 32 and lie only 4 units apart in y, so their labels compete for
    // nearly the same place.
    EXPECT_FALSE(picture.labels[0].box.Intersects(picture.labels[1].box));
    for (const analysis::PlacedLabel& label : picture.labels)
        EXPECT_TRUE(picture.plot.Contains(label.box)) << label.text;
    EXPECT_GE(picture.xTicks.size(), 2u);
}

TEST(Compare, AsTextHasTheSentencesThenTheTable) {
    const std::string text =
        analysis::ComparisonAsText(analysis::Compare(ViewOf(kWorked), ViewOf(kFinishing40)));
    const std::size_t sentence = text.find("В сценарии Б лучший план 32  24, на 50 меньше");
    const std::size_t header = text.find("\tСценарий А\tСценарий Б\n");
    const std::size_t best = text.find("\nЛучший целый план\t32  28\t32  24\n");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the title.
    EXPECT_EQ(text.rfind("Сравнение сценариев\n", 0), 0u);
    // These checks must come before the order is compared: npos is the largest value, so a missing
    // header would still pass as coming after the sentence.
    ASSERT_NE(sentence, std::string::npos);
    ASSERT_NE(header, std::string::npos);
    ASSERT_NE(best, std::string::npos);
    EXPECT_LT(sentence, header);
    EXPECT_LT(header, best);
}

}  // namespace
