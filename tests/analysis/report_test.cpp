// The words of the analysis window: the summary beside the program's answer
// and the table of candidates. Expected texts come from the grids' worked
// answers (the box's text, the best whole plan found by hand), never from
// this code.

#include "analysis/report.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "plan/run.h"

namespace {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2

// Runs the whole chain the window uses: reader, analysis, then report. No prices are passed, so
// Analyze falls back to its default ones, which the expected texts give as 15 and 12,5. No entry
// text is passed either, so a test that expects the faulty cell to be quoted has to call
// MakeReport itself.
analysis::Report ReportOf(const Cells& cells, const std::string& separator = ",") {
    return analysis::MakeReport(analysis::Analyze(plan::ReaderOf(cells)),
                                analysis::Format{separator});
}

// The first four entries belong to kitchens A and the last four to kitchens B, each in the order
// stamping, finishing, assembly A, assembly B. The plan 32  28 uses 32/61 + 28/60 = 0,991 of
// stamping and all of assembly A, and is worth 32·15 + 28·12,5 = 830.
const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

// One grid with the texts its report must show, compared letter for letter, so a change of wording
// in the report has to be made here as well.
struct SummaryCase {
    const char* name;
    Cells cells;
    std::string answer;
    std::string best;
    // Empty where there is no best plan to compare the answer with.
    std::string comparison;
    // Empty when the run went through all its candidates; otherwise it names the candidate and the
    // division that ended the run.
    std::string stop;
    // Empty: the best line stands as the headline.
    std::string headline;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it a failure would show the struct as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryTest : public testing::TestWithParam<SummaryCase> {};

// Checks each line of the summary on its own and then the exported text as a whole, because the
// best line moves between two places: it is either the headline or a line of its own below one.
TEST_P(SummaryTest, PutsTheAnswerBesideTheBestPlan) {
    const SummaryCase& c = GetParam();
    const analysis::Report report = ReportOf(c.cells);
    EXPECT_FALSE(report.badEntry);
    EXPECT_EQ(report.answerLine, c.answer);
    // Where the best line stands as the headline it is said once.
    EXPECT_EQ(report.bestLine, c.headline.empty() ? "" : c.best);
    // Also holds the empty text: a case with no best plan expects no comparison at all, not some
    // neutral phrase.
    EXPECT_EQ(report.comparison, c.comparison);
    EXPECT_EQ(report.stopLine, c.stop);
    EXPECT_EQ(report.headline, c.headline.empty() ? c.best : c.headline);
    // The first and the last occurrence are at the same place only if the headline is not
    // repeated, so this catches a best line written both as the headline and again further down.
    const std::string text = analysis::ReportAsText(report);
    EXPECT_EQ(text.find(report.headline), text.rfind(report.headline)) << text;
}

// The common opening of the headlines that recommend a plan. It has to stand above kSummaries,
// whose initialisers append to it: objects of one source file are initialised in the order they
// are written.
const std::string kAt = "При ценах 15 и 12,5 лучше всего делать ";

// The values can be checked by hand as 15 per A plus 12,5 per B. In truncated_corner_loses_a_unit
// finishing and assembly A meet near 19,82; 19,67, which is cut to 19  19, worth 285 + 237,5 =
// 522,5. The plan 20  19 fills finishing exactly (20/25 + 19/95 = 1) and is worth 537,5, hence the
// difference of 15.
const SummaryCase kSummaries[] = {
    {"worked_example_answer_is_the_best", kWorkedExample, "Ответ программы: 32  28, стоимость 830",
     "Лучший целый план: 32  28, стоимость 830", "Ответ программы и есть лучший целый план.", "",
     kAt + "32  28: стоимость 830. Ответ программы — тот же план."},
    // Every corner is negative or overloads a department.
    {"corners_only_miss_every_plan",
     {"59", "107", "85", "14", "101", "115", "51", "46"},
     "Ответ программы: 0  0, стоимость 0",
     "Лучший целый план: 0  46, стоимость 575",
     "Программа ответила 0  0, а лучший целый план 0  46 даёт на 575 больше.",
     "",
     kAt + "0  46: стоимость 575. Ответ программы 0  0 дал бы 0, на 575 меньше."},
    {"truncated_corner_loses_a_unit",
     {"76", "25", "93", "86", "0", "95", "25", "88"},
     "Ответ программы: 19  19, стоимость 522,5",
     "Лучший целый план: 20  19, стоимость 537,5",
     "Программа ответила 19  19, а лучший целый план 20  19 даёт на 15 больше.",
     "",
     kAt + "20  19: стоимость 537,5. Ответ программы 19  19 дал бы 522,5, на 15 меньше."},
    {"entry_22_comes_back_as_21",
     {"22", "0", "50", "60", "0", "10", "70", "80"},
     "Ответ программы: 21  10, стоимость 440",
     "Лучший целый план: 22  10, стоимость 455",
     "Программа ответила 21  10, а лучший целый план 22  10 даёт на 15 больше.",
     "",
     kAt + "22  10: стоимость 455. Ответ программы 21  10 дал бы 440, на 15 меньше."},
    {"two_idle_departments_end_the_run",
     {"22", "0", "0", "0", "0", "10", "0", "0"},
     "Ответ программы: сообщение об ошибке «Floating point division by zero.»",
     "Лучший целый план: 22  10, стоимость 455",
     "Расчёт прервался ошибкой, а лучший целый план 22  10 стоит 455.",
     "Расчёт прерван на кандидате 2: «Сборка А» не работает ни над одним изделием (Floating "
     "point division by zero).",
     kAt + "22  10: стоимость 455. Программа ответа не дала: «Floating point division by zero.»."},
    // 14 A and 29 B are worth 572.5, as are 19 A and 23 B.
    {"equal_value_another_plan",
     {"34", "38", "48", "110", "62", "46", "41", "84"},
     "Ответ программы: 14  29, стоимость 572,5",
     "Лучший целый план: 19  23, стоимость 572,5",
     "Ответ программы стоит столько же, сколько лучший целый план 19  23.",
     "",
     kAt + "19  23: стоимость 572,5. Ответ программы 14  29 стоит столько же."},
    // The run's rounding keeps a plan that breaks a limit in exact numbers,
    // worth 12,5 more than the best whole plan.
    {"answer_breaks_a_limit",
     {"740776670", "2147483647", "102724889", "0", "543604769", "2147483647", "0", "2147483647"},
     "Ответ программы: 102\u2009724\u2009889  468\u2009222\u2009077, стоимость "
     "7\u2009393\u2009649\u2009297,5",
     "Лучший целый план: 102\u2009724\u2009889  468\u2009222\u2009076, стоимость "
     "7\u2009393\u2009649\u2009285",
     "Ответ программы стоит на 12,5 больше лучшего целого плана 102\u2009724\u2009889  "
     "468\u2009222\u2009076: в точных числах он "
     "нарушает предел отдела.",
     "",
     kAt + "102\u2009724\u2009889  468\u2009222\u2009076: стоимость 7\u2009393\u2009649\u2009285. "
           "Ответ программы 102\u2009724\u2009889  468\u2009222\u2009077 дал бы "
           "7\u2009393\u2009649\u2009297,5, на 12,5 больше, но в точных числах он нарушает предел "
           "отдела."},
    {"nothing_limits_kitchens_a",
     {"0", "0", "0", "0", "5", "7", "0", "0"},
     "Ответ программы: сообщение об ошибке «Floating point division by zero.»",
     "Лучшего целого плана нет: выпуск «Кухни А» не ограничен ни одним отделом, план растёт без "
     "предела.",
     "",
     "Расчёт прерван на кандидате 1: «Штамповка» и «Отделка»: линии параллельны (Floating point "
     "division by zero).",
     ""},
    {"negative_entry_leaves_no_best_plan",
     {"61", "85", "32", "0", "60", "-51", "0", "37"},
     "Ответ программы: 32  28, стоимость 830",
     "Лучший целый план не определён: отрицательная мощность: «Отделка», Кухни В.",
     "",
     "",
     ""},
};

// ValuesIn makes one test per element of the array, so a new grid needs only a new entry in
// kSummaries.
INSTANTIATE_TEST_SUITE_P(Grids, SummaryTest, testing::ValuesIn(kSummaries),
                         [](const testing::TestParamInfo<SummaryCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the array and made of ASCII letters, digits and underscores.
                             return info.param.name;
                         });

// One row of the candidate table for one grid. Several cases may share a grid and look at
// different candidates of it.
struct RowCase {
    const char* name;
    Cells cells;
    // Counted from 1, as the table shows it. The candidates are the pairs of departments in order:
    // 1 is stamping with finishing, 2 stamping with assembly A, 3 stamping with assembly B, 4
    // finishing with assembly A, and 6 the two assemblies.
    int k;
    // The cells of the row after "№" and the departments; empty: not checked.
    std::string corner;
    std::string whole;
    // Compared in every case, unlike the fields that may be left empty, so an empty text here
    // would demand an empty verdict.
    std::string verdict;
    std::string value;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class CandidateRowTest : public testing::TestWithParam<RowCase> {};

// The columns are number, departments, corner, whole plan, verdict and value, at indexes 0 to 5.
// The departments in column 1 are not compared here; the clipboard test covers them for some rows.
TEST_P(CandidateRowTest, SaysWhatHappenedToTheCandidate) {
    const RowCase& c = GetParam();
    const analysis::Report report = ReportOf(c.cells);
    // The candidate's number starts at 1 and the rows at 0. The check of column 0 below confirms
    // that the right row was picked.
    const analysis::CandidateRow& row = report.rows[static_cast<std::size_t>(c.k - 1)];
    EXPECT_EQ(row.cells[0], std::to_string(c.k));
    if (!c.corner.empty()) {
        EXPECT_EQ(row.cells[2], c.corner);
    }
    if (!c.whole.empty()) {
        EXPECT_EQ(row.cells[3], c.whole);
    }
    EXPECT_EQ(row.cells[4], c.verdict);
    // A candidate that was tested and refused is expected to show the value 0, while one that was
    // never tested shows a dash.
    if (!c.value.empty()) {
        EXPECT_EQ(row.cells[5], c.value);
    }
}

// Whole plans are cut towards zero, also below it: for negative_a the corner's A is about -21,97
// and the plan says -21, not -22. Percentages add the shares of both products: 32  31 takes 32/61
// + 31/60 = 1,0413 of stamping, shown as 104,13 %. In huge_whole_plan_as_the_box_writes_it both
// lines have the ratio 3/2 (30/20 and 45/30), yet the run's rounding yields a far-off plan instead
// of a division by zero.
const RowCase kRows[] = {
    {"chosen_candidate_named", kWorkedExample, 2, "", "32  28", "допустим — ответ программы",
     "830"},
    {"kept_candidate", kWorkedExample, 3, "", "23  37", "допустим", "807,5"},
    {"clear_overload_rounded", kWorkedExample, 4, "32; 31,8", "32  31",
     "перегружает «Штамповка»: 104,13 %", "0"},
    // (10, 15) fills stamping exactly, but 100/30 is stored rounded up.
    {"overload_by_rounding_shown_in_full",
     {"20", "40", "30", "25", "30", "20", "45", "50"},
     1,
     "10; 15",
     "10  15",
     "перегружает «Штамповка»: 100,00000000000000222 %",
     "0"},
    {"huge_whole_plan_as_the_box_writes_it",
     {"20", "40", "30", "25", "30", "20", "45", "50"},
     2,
     "",
     "2,25070083866637E17  -3,37605125799955E17",
     "отрицательное количество «Кухни В»: -3,37605125799955E17",
     "0"},
    {"negative_a",
     {"59", "107", "85", "14", "101", "115", "51", "46"},
     1,
     "",
     "-21  138",
     "отрицательное количество «Кухни А»: -21",
     "0"},
    {"negative_b",
     {"59", "107", "85", "14", "101", "115", "51", "46"},
     4,
     "",
     "134  -29",
     "отрицательное количество «Кухни В»: -29",
     "0"},
    {"corner_as_stored",
     {"22", "0", "50", "60", "0", "10", "70", "80"},
     1,
     "21,999999999999996; 10",
     "21  10",
     "допустим — ответ программы",
     "440"},
    {"idle_department",
     {"22", "0", "0", "0", "0", "10", "0", "0"},
     2,
     "—",
     "—",
     "«Сборка А» не работает ни над одним изделием (Floating point division by zero)",
     "—"},
    {"not_tested_after_the_error",
     {"22", "0", "0", "0", "0", "10", "0", "0"},
     1,
     "21,999999999999996; 10",
     "—",
     "не проверен: расчёт прерван",
     "—"},
    {"both_idle",
     {"0", "0", "0", "0", "0", "0", "0", "0"},
     1,
     "—",
     "—",
     "«Штамповка» и «Отделка» не работают ни над одним изделием (Floating point division by "
     "zero)",
     "—"},
    {"parallel_lines",
     {"10", "20", "32", "0", "20", "40", "0", "37"},
     1,
     "—",
     "—",
     "«Штамповка» и «Отделка»: линии параллельны (Floating point division by zero)",
     "—"},
    {"parallel_lines_along_an_axis",
     {"0", "0", "0", "0", "5", "7", "0", "0"},
     1,
     "—",
     "—",
     "«Штамповка» и «Отделка»: линии параллельны (Floating point division by zero)",
     "—"},
    {"coinciding_lines",
     {"10", "10", "32", "0", "10", "10", "0", "37"},
     1,
     "—",
     "—",
     "«Штамповка» и «Отделка»: линии совпадают (Invalid floating point operation)",
     "—"},
};

INSTANTIATE_TEST_SUITE_P(Grids, CandidateRowTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             return info.param.name;
                         });

// Takes the coordinate from the corner column and expects the verdict to repeat the same text, so
// the test does not depend on the exact digits of a number that rounding decides.
TEST(CandidateRowTest, CornerBeyond64BitsNamesTheCoordinate) {
    // Stamping and finishing nearly parallel: their corner lies beyond 2^63
    // in B, while its A still fits.
    const analysis::Report report = ReportOf({"10", "26", "-1", "-3", "120", "312", "-2", "-5"});
    const std::string& corner = report.rows[0].cells[2];
    const std::string& verdict = report.rows[0].cells[4];
    // Skips the two characters of "; " that part the coordinates; what is left is B as the table
    // writes it.
    const std::string b = corner.substr(corner.find("; ") + 2);
    EXPECT_EQ(verdict, "угол слишком далеко: координата " + b +
                           " не помещается в 64-битное целое (Invalid floating point operation)");
    // Grouped with thin spaces, as the analysis writes big numbers.
    const auto number = [](std::string text) {
        // U+2009 takes three bytes in UTF-8, hence the 3. The spaces have to go first, because
        // stod stops at the first character that cannot belong to a number and would read only the
        // leading group.
        for (std::size_t at; (at = text.find("\u2009")) != std::string::npos;) text.erase(at, 3);
        return std::stod(text);
    };
    EXPECT_NE(b.find("\u2009"), std::string::npos);
    // 9223372036854775808 is 2^63, one more than the greatest signed 64-bit integer, so equality
    // already counts as not fitting.
    EXPECT_GE(number(b), 9223372036854775808.0);
    // A must stay below the bound in size, otherwise the verdict could just as well have named A
    // and the test would not tell the coordinates apart.
    EXPECT_LT(std::abs(number(corner.substr(0, corner.find("; ")))), 9223372036854775808.0);
}

// Compares the same report with a comma and with a point. The grid is chosen for its fractions:
// the best plan is worth 537,5 and the answer 522,5.
TEST(ReportTest, NumbersUseTheSeparatorGiven) {
    const Cells grid{"76", "25", "93", "86", "0", "95", "25", "88"};
    const analysis::Report point = ReportOf(grid, ".");
    EXPECT_EQ(point.bestLine, "Лучший целый план: 20  19, стоимость 537.5");
    // Row 3 is candidate 4, finishing with assembly A, whose plan 19  19 is the program's answer
    // here.
    EXPECT_EQ(point.rows[3].cells[5], "522.5");
    const std::string comma = analysis::ReportAsText(ReportOf(grid, ","));
    const std::string dot = analysis::ReportAsText(point);
    // The texts differ only where a number has a fraction.
    EXPECT_NE(comma, dot);
    // Commas are replaced in both texts, not just in the first, because the sentences have commas
    // of their own that stay whatever the separator. After that any difference left would be one
    // in wording or digits.
    std::string commaToDot = comma;
    for (char& c : commaToDot)
        if (c == ',') c = '.';
    std::string dotToDot = dot;
    for (char& c : dotToDot)
        if (c == ',') c = '.';
    EXPECT_EQ(commaToDot, dotToDot);
}

TEST(ReportTest, TextForTheClipboard) {
    std::istringstream text(analysis::ReportAsText(ReportOf(kWorkedExample)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Stops the test on a wrong count, since the checks below index the lines directly.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Разбор расчёта");
    EXPECT_EQ(lines[1],
              "При ценах 15 и 12,5 лучше всего делать 32  28: стоимость 830. Ответ программы — тот "
              "же план.");
    EXPECT_EQ(lines[2], "Цены: Кухни А 15, Кухни В 12,5 — цены программы");
    EXPECT_EQ(lines[3],
              "Мощности (Кухни А / Кухни В): Штамповка 61 / 60, Отделка 85 / 51, Сборка А 32 / 0, "
              "Сборка B 0 / 37");
    EXPECT_EQ(lines[4], "Ответ программы: 32  28, стоимость 830");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "№\tОтделы\tУгол, как вычислен\tЦелый план\tПроверка\tСтоимость");
    // The row of candidate 2 is checked in two parts, before the "; " and from the whole plan on,
    // which leaves out the digits of the corner's B coordinate.
    EXPECT_EQ(lines[10].substr(0, lines[10].find("; ")), "2\tШтамповка и Сборка А\t32");
    EXPECT_EQ(lines[10].substr(lines[10].find("\t32  28")),
              "\t32  28\tдопустим — ответ программы\t830");
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the text, without searching the rest.
    EXPECT_EQ(lines[14].rfind("6\tСборка А и Сборка B\t32; 37\t", 0), 0u);
}

// Two cells are unreadable: "3.2" in column 1, and "6O", with a letter O, in column 2. Only the
// first in reading order is reported, and column 1 is read to its end before column 2.
TEST(ReportTest, BadEntryShowsTheMessageAndTheCell) {
    const analysis::Report report = ReportOf({"61", "85", "3.2", "0", "6O", "51", "0", "37"});
    EXPECT_TRUE(report.badEntry);
    EXPECT_EQ(report.badEntryText, "Введены не корректные\nначальные данные.");
    // The address is optional and is dereferenced on the next line, so its absence has to end the
    // test here.
    ASSERT_TRUE(report.badCell);
    // Column first, then row, both counted from 1: row 3 of column 1 is assembly A for kitchens A.
    EXPECT_EQ(*report.badCell, (plan::CellAddress{1, 3}));
    EXPECT_EQ(analysis::ReportAsText(report),
              "Разбор расчёта\nВведены не корректные\nначальные данные.\nПервая ячейка, которая "
              "не читается как целое число от −2\u2009147\u2009483\u2009648 до "
              "2\u2009147\u2009483\u2009647: "
              "«Сборка А», Кухни А.\n");
}

// An entry longer than the limit is quoted by its ends and its length in
// characters, not bytes; one at the limit is quoted whole.
struct ShortEntryCase {
    const char* name;
    // Counted in characters of UTF-8 text. Up to 40 it comes back unchanged; from 41 on the first
    // 10 and the last 10 are kept around an ellipsis.
    std::string entry;
    // The count is followed by the Russian noun in the form the number asks for: 41 знак, 44
    // знака, 111 знаков.
    std::string quoted;
};

// The fill constructor of std::string repeats a single byte, which is not enough for a Cyrillic
// letter of two bytes.
std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

class ShortEntryTest : public testing::TestWithParam<ShortEntryCase> {};

TEST_P(ShortEntryTest, QuotesTheEndsAndTheLength) {
    EXPECT_EQ(analysis::ShortEntry(GetParam().entry), GetParam().quoted);
}

// Texts are built with append: g++ 12 at -O3 (the release build) warns
// falsely (-Wrestrict) on a literal + a temporary string.
INSTANTIATE_TEST_SUITE_P(
    Entries, ShortEntryTest,
    testing::Values(
        ShortEntryCase{"at_the_limit_whole", std::string(40, '7'), std::string(40, '7')},
        ShortEntryCase{"one_over_the_limit", std::string(41, '7'),
                       "7777777777…7777777777 (41 знак)"},
        ShortEntryCase{"millions_grouped", std::string(5'000'000, '1'),
                       "1111111111…1111111111 (5\u00A0000\u00A0000 знаков)"},
        ShortEntryCase{"plural_for_two_to_four", std::string("a").append(42, '0').append("z"),
                       "a000000000…000000000z (44 знака)"},
        ShortEntryCase{"plural_teens", std::string(111, '5'), "5555555555…5555555555 (111 знаков)"},
        // 40 Cyrillic letters are 80 bytes but only 40 characters; cutting
        // by bytes would split a letter.
        ShortEntryCase{"cyrillic_counts_letters", Repeat("ж", 40), Repeat("ж", 40)},
        ShortEntryCase{"cyrillic_cut_between_letters", std::string("Щ").append(50, '1').append("Я"),
                       "Щ111111111…111111111Я (52 знака)"}),
    [](const testing::TestParamInfo<ShortEntryCase>& info) { return info.param.name; });

// A paste of five million digits must not flood the window or the clipboard. MakeReport is called
// directly because ReportOf has no way to hand over the entry's text.
TEST(ReportTest, BadEntryQuotesTheCellShortened) {
    const std::string pasted(5'000'000, '1');
    const std::array<std::string, 8> cells{pasted, "85", "32", "0", "60", "51", "0", "37"};
    const analysis::Report report = analysis::MakeReport(analysis::Analyze(plan::ReaderOf(cells)),
                                                         analysis::Format{","}, pasted);
    EXPECT_EQ(
        report.badCellText,
        "Первая ячейка, которая не читается как целое число от −2\u2009147\u2009483\u2009648 до "
        "2\u2009147\u2009483\u2009647: «Штамповка», Кухни А. В ней "
        "сейчас: «1111111111…1111111111 (5\u00A0000\u00A0000 знаков)».");
    // The exported text quotes it the same way.
    EXPECT_NE(analysis::ReportAsText(report).find(report.badCellText), std::string::npos);
    // The bound is in bytes, and the Cyrillic letters of the message take two each. It leaves room
    // for the message but not for an entry quoted at length.
    EXPECT_LT(analysis::ReportAsText(report).size(), 400u);
}

// The chart's words for a screen reader name the answer, the best plan and
// exactly the departments one more unit would overload.
struct ChartDescriptionCase {
    const char* name;
    std::array<std::string, 8> cells;
    // Each part is searched for after the end of the one before it, so the order in this list
    // matters.
    std::vector<std::string> expected;  // parts, in order
    // Looked for in the whole text, not only after the expected parts. A word stem such as "Его
    // ограничива" rules out both the singular and the plural form of the sentence.
    std::vector<std::string> absent;
    // Last and with a default, so that only a case at other prices has to name them; they are in
    // cents, A first.
    exact::Prices prices = analysis::kProgramPrices;
};

class ChartDescriptionTest : public testing::TestWithParam<ChartDescriptionCase> {};

// Report and description are made from the same analysis, so the plans and values in the words
// come from the same prices the chart is drawn at.
TEST_P(ChartDescriptionTest, SaysWhatTheChartShows) {
    const ChartDescriptionCase& c = GetParam();
    const analysis::Analysis analysis = analysis::Analyze(plan::ReaderOf(c.cells), c.prices);
    const std::string text = analysis::ChartDescription(
        analysis, analysis::MakeReport(analysis, analysis::Format{","}, c.cells[0]));
    std::size_t at = 0;
    for (const std::string& part : c.expected) {
        const std::size_t found = text.find(part, at);
        // Must end the test on a miss: going on would compute the next start from npos, which
        // wraps round to a small index and would make the later checks meaningless.
        ASSERT_NE(found, std::string::npos) << "«" << part << "» missing in order from: " << text;
        at = found + part.size();
    }
    for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << text;
}

// At 5 and 12,5 the answer 32  28 is worth 160 + 350 = 510 and the plan 23  37 is worth 115 +
// 462,5 = 577,5, which gives the 67,5. One more A there takes 24/61 + 37/60 = 1,010 of stamping
// and 24/85 + 37/51 = 1,008 of finishing, and one more B exceeds the 37 of assembly B, so these
// three are named and assembly A is not.
INSTANTIATE_TEST_SUITE_P(
    Grids, ChartDescriptionTest,
    testing::Values(
        // 32 of A fill assembly A exactly; one more of either overloads stamping.
        ChartDescriptionCase{
            "worked_example_two_limits",
            {"61", "85", "32", "0", "60", "51", "0", "37"},
            {"Ответ программы: 32  28, стоимость 830.", "Лучший целый план: 32  28, стоимость 830.",
             "Его ограничивают отделы «Штамповка» и «Сборка А».",
             "Ответ программы и есть лучший целый план."},
            {"«Отделка»", "«Сборка B»"}},
        // At other prices the description names the plan the chart marks at
        // them, its limits and its gain at the same prices.
        ChartDescriptionCase{
            "other_prices_name_their_best_plan",
            {"61", "85", "32", "0", "60", "51", "0", "37"},
            {"Ответ программы: 32  28 (выбран при её ценах 15 и 12,5), при ценах 5 и 12,5 "
             "стоимость 510.",
             "Лучший целый план при ценах 5 и 12,5: 23  37, стоимость 577,5.",
             "Его ограничивают отделы «Штамповка», «Отделка» и «Сборка B».",
             "Программа ответила 32  28, а лучший целый план 23  37 даёт на 67,5 больше."},
            {"стоимость 830", "«Сборка А»"},
            {500, 1250}},
        ChartDescriptionCase{"answer_0_0_one_limit",
                             {"59", "107", "85", "14", "101", "115", "51", "46"},
                             {"Ответ программы: 0  0", "Лучший целый план: 0  46",
                              "Его ограничивает отдел «Сборка B».", "даёт на 575 больше."},
                             {"«Штамповка»", "«Отделка»"}},
        // Assembly B, which makes only kitchens B, limits through B alone.
        ChartDescriptionCase{
            "limit_through_kitchens_b_only",
            {"100", "200", "10", "0", "100", "50", "0", "5"},
            {"Лучший целый план: 10  5", "Его ограничивают отделы «Сборка А» и «Сборка B»."},
            {"«Штамповка»", "«Отделка»"}},
        ChartDescriptionCase{
            "division_error_unbounded",
            {"0", "0", "0", "0", "0", "0", "0", "0"},
            {"сообщение об ошибке «Floating point division by zero.»", "Лучшего целого плана нет"},
            {"Его ограничива"}},
        ChartDescriptionCase{"bad_entry",
                             {"61", "x", "32", "0", "60", "51", "0", "37"},
                             {"График не построен: ", "«Отделка», Кухни А."},
                             {"Ответ программы"}}),
    [](const testing::TestParamInfo<ChartDescriptionCase>& info) { return info.param.name; });

}  // namespace
