// The scenario file: good files open with every text as it was typed, a
// later version's extra members ignored; every kind of bad file is refused
// with its own message naming the file, and writing then reading gives the
// same scenario back.

#include "analysis/scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/view.h"
#include "analysis/wording.h"
#include "plan/run.h"

namespace {

using analysis::ReadScenario;
using analysis::Scenario;
using analysis::WriteScenario;

// Member text without braces, so it can be joined with others. The entries run through four
// departments for product A, then the same four for product B: entry 3 is «Сборка А» of «Кухни А»
// and entry 6 is «Отделка» of «Кухни В», as the cell messages in the table show.
const std::string kCells = R"("cells": ["61", "85", "32", "0", "60", "51", "0", "37"])";

// Puts the version first and stays on one line, so positions in the messages can be counted: the
// brace, the version member, the comma and the space take 19 characters, and the members start at
// character 20. Pass them without braces. Changing this prefix shifts the positions the table
// expects.
std::string File(const std::string& members) {
    return "{\"kitchenplan\": 1, " + members + "}";
}

// A row should carry a single fault: the test compares the whole message, and a second fault could
// be reported in place of the one named.
struct BadFile {
    // Becomes the tail of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores, or GoogleTest rejects it.
    const char* name;
    // Raw bytes as they would lie in the file; some rows are deliberately not valid UTF-8 or not
    // JSON.
    std::string text;
    // The middle of the refusal. The test adds the opening words with the file name and the
    // closing full stop, so a row leaves both out.
    std::string message;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as BadFile. Without it a failing row would be printed as a dump of the struct's bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

// Empty because GetParam() supplies the row; the type is what ties the table to the test body.
class RefusedFile : public testing::TestWithParam<BadFile> {};

TEST_P(RefusedFile, NamesTheFileAndTheFault) {
    // A Cyrillic file name has to reach the message unaltered, between the guillemets.
    const auto read = ReadScenario(GetParam().text, "март.kitchenplan");
    // A refused file gives no scenario at all, not a partly filled one.
    EXPECT_FALSE(read.scenario);
    // Equality of the whole string pins wording, punctuation and position together, so rewording a
    // message in the reader means changing its row here.
    EXPECT_EQ(read.refusal, "Файл «март.kitchenplan» не открыт: " + GetParam().message + ".");
}

// Positions count from 1. truncated_save keeps 40 characters, up to the comma after "85", and is
// refused at 41, one past its end. In the encoding rows 19 characters of prefix and 9 of the name
// member put the first bad byte at 29: CC and D0 open two-byte sequences that nothing continues,
// ED A0 80 encodes the surrogate U+D800, and C0 AF spells a slash in two bytes. 2147483648 is one
// past the largest 32-bit integer. The last row's note alone has kScenarioMaxBytes characters, so
// the text around it exceeds the limit.
INSTANTIATE_TEST_SUITE_P(
    Scenario, RefusedFile,
    testing::Values(
        BadFile{"empty_file", "", "это не JSON (строка 1, знак 1)"},
        BadFile{"not_json_at_line_two", "{\"kitchenplan\": 1,\n  cells: []}",
                "это не JSON (строка 2, знак 3)"},
        BadFile{"truncated_save", File(kCells).substr(0, 40), "это не JSON (строка 1, знак 41)"},
        BadFile{"windows_1251_text",
                File(R"("name": ")" + std::string("\xCC\xE0\xF0\xF2") + "\", " + kCells),
                "текст не в кодировке UTF-8 (строка 1, знак 29)"},
        BadFile{"utf8_cut_in_the_middle",
                File(R"("name": ")" + std::string("\xD0") + "\", " + kCells),
                "текст не в кодировке UTF-8 (строка 1, знак 29)"},
        BadFile{"utf8_surrogate_encoded",
                File(R"("name": ")" + std::string("\xED\xA0\x80") + "\", " + kCells),
                "текст не в кодировке UTF-8 (строка 1, знак 29)"},
        BadFile{"utf8_overlong_slash",
                File(R"("name": ")" + std::string("\xC0\xAF") + "\", " + kCells),
                "текст не в кодировке UTF-8 (строка 1, знак 29)"},
        BadFile{"array_not_object", "[1]", "это не сценарий: нет объекта JSON {…}"},
        BadFile{"no_version", "{" + kCells + "}",
                "это не сценарий: нет номера версии «kitchenplan»"},
        BadFile{"later_version", "{\"kitchenplan\": 2, " + kCells + "}",
                "версия «2», а читается только версия 1"},
        BadFile{"version_as_text", "{\"kitchenplan\": \"1\", " + kCells + "}",
                "версия «\"1\"», а читается только версия 1"},
        BadFile{"version_fraction", "{\"kitchenplan\": 1.5, " + kCells + "}",
                "версия «1.5», а читается только версия 1"},
        BadFile{"no_cells", File(R"("name": "x")"), "нет ячеек «cells»"},
        BadFile{"cells_not_list", File(R"("cells": "61 85")"),
                "«cells» должно быть списком из восьми текстов"},
        BadFile{"seven_cells", File(R"("cells": ["1", "2", "3", "4", "5", "6", "7"])"),
                "в «cells» 7 ячеек, а должно быть восемь"},
        BadFile{"nine_cells", File(R"("cells": ["1", "2", "3", "4", "5", "6", "7", "8", "9"])"),
                "в «cells» 9 ячеек, а должно быть восемь"},
        BadFile{"cell_as_number", File(R"("cells": ["61", "85", 32, "0", "60", "51", "0", "37"])"),
                "ячейка 3 («Сборка А», «Кухни А») — не текст"},
        BadFile{"cell_null_in_column_b",
                File(R"("cells": ["61", "85", "32", "0", "60", null, "0", "37"])"),
                "ячейка 6 («Отделка», «Кухни В») — не текст"},
        BadFile{"price_three_decimals", File(kCells + R"(, "prices": {"a": "1,234", "b": "12,5"})"),
                "цена Кухни А «1,234» — не больше двух знаков после запятой"},
        BadFile{"price_not_a_number", File(kCells + R"(, "prices": {"b": "12 руб."})"),
                "цена Кухни В «12 руб.» — не число: только цифры и одна запятая или точка"},
        BadFile{"price_zero", File(kCells + R"(, "prices": {"a": "0"})"),
                "цена Кухни А «0» — цена должна быть больше 0"},
        BadFile{"price_empty", File(kCells + R"(, "prices": {"a": ""})"),
                "цена Кухни А «» — введите цену"},
        BadFile{"price_as_number", File(kCells + R"(, "prices": {"a": 18})"),
                "цена Кухни А должна быть текстом, например \"18\" или \"11,40\""},
        BadFile{"prices_not_object", File(kCells + R"(, "prices": ["18", "11"])"),
                "«prices» должно быть объектом {\"a\": \"15\", \"b\": \"12,5\"}"},
        BadFile{"expand_zero", File(kCells + R"(, "expand": 0)"),
                "прибавка мощности «expand» — " + analysis::words::ExpandRefused()},
        BadFile{"expand_as_text", File(kCells + R"(, "expand": "25")"),
                "прибавка мощности «expand» — " + analysis::words::ExpandRefused()},
        BadFile{"curve_department_five", File(kCells + R"(, "curve": {"department": 5})"),
                "отдел кривой «department» — номер от 1 до 4"},
        BadFile{"curve_product_c", File(kCells + R"(, "curve": {"product": "c"})"),
                "изделие кривой «product» — \"a\" или \"b\""},
        BadFile{"curve_end_past_32_bits", File(kCells + R"(, "curve": {"to": 2147483648})"),
                "конец кривой «to» — целое число от -2147483648 до 2147483647"},
        BadFile{"curve_one_end_only", File(kCells + R"(, "curve": {"from": 3, "to": null})"),
                "у кривой нужны оба конца, «from» и «to», или ни одного"},
        BadFile{"curve_over_nothing", File(kCells + R"(, "curve": {"over": "time"})"),
                "кривая «over» — \"entry\" или \"price\""},
        BadFile{"curve_price_of_c", File(kCells + R"(, "curve": {"price": "c"})"),
                "цена кривой «price» — \"a\" или \"b\""},
        BadFile{"curve_price_end_not_a_price",
                File(kCells + R"(, "curve": {"price_from": "0", "price_to": "5"})"),
                "конец кривой «price_from» — " +
                    analysis::words::PriceErrorText(exact::PriceError::kNotPositive)},
        BadFile{"curve_price_one_end_only", File(kCells + R"(, "curve": {"price_to": "5"})"),
                "у кривой по цене нужны оба конца, «price_from» и «price_to», или ни одного"},
        BadFile{"name_as_number", File(kCells + R"(, "name": 5)"), "«name» должно быть текстом"},
        BadFile{
            "over_one_mebibyte",
            File(kCells + ", \"note\": \"" + std::string(analysis::kScenarioMaxBytes, 'x') + "\""),
            "файл больше 1 МиБ"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// An empty file name switches the opening to «Сценарий не открыт», so no empty guillemets appear;
// the reason and the full stop stay as they are for a named file.
TEST(Scenario, RefusalWithoutAFileNameSaysScenario) {
    EXPECT_EQ(ReadScenario("[]", "").refusal,
              "Сценарий не открыт: это не сценарий: нет объекта JSON {…}.");
}

// The version and the cells are enough to open a file. The values checked here are what a file
// gets for members it leaves out, so changing a default changes what such files mean when opened.
TEST(Scenario, OpensTheSmallestFileAtTheProgramsSettings) {
    const auto read = ReadScenario(File(kCells), "x");
    // ASSERT, not EXPECT: the test must stop here on a refusal, because the next line dereferences
    // the optional. The refusal text is printed to say why.
    ASSERT_TRUE(read.scenario) << read.refusal;
    const Scenario& s = *read.scenario;
    EXPECT_EQ(s.cells, (std::array<std::string, 8>{"61", "85", "32", "0", "60", "51", "0", "37"}));
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.note, "");
    // Prices stay texts in a scenario, so the default is compared with its decimal comma and not
    // as a number.
    EXPECT_EQ(s.priceA, "15");
    EXPECT_EQ(s.priceB, "12,5");
    EXPECT_EQ(s.expandPercent, 10);
    EXPECT_EQ(s.curve.product, exact::Product::kA);
    EXPECT_EQ(s.curve.department, exact::Department::kStamping);
    // An end left out stays unset, which differs from an end of 0; a curve has either both ends or
    // neither.
    EXPECT_FALSE(s.curve.from);
    EXPECT_FALSE(s.curve.to);
}

TEST(Scenario, KeepsEveryTextAsTypedAndIgnoresUnknownMembers) {
    // Bad entries, spaces, a tab, a line break, Cyrillic and a NUL are all
    // kept; a later version's members and a byte-order mark do not matter.
    const std::string text =
        "\xEF\xBB\xBF{\"kitchenplan\": 1, \"future\": {\"x\": [1, 2]}, \"name\": \"Март\", "
        "\"note\": \"пресс\\nв ремонте\", "
        "\"cells\": [\" 61\", \"85 \", \"\", \"2.5\", \"a\\tb\", \"\\u0000\", \"шесть\", \"$FF\"], "
        "\"prices\": {\"a\": \"18\", \"b\": \"11,40\", \"c\": 1}, \"expand\": 25, "
        "\"curve\": {\"product\": \"b\", \"department\": 3, \"from\": -5, \"to\": 7}}";
    const auto read = ReadScenario(text, "x");
    ASSERT_TRUE(read.scenario) << read.refusal;
    const Scenario& s = *read.scenario;
    // The one-character string is built by count because the literal "\0" would convert to an
    // empty string and could not show that the NUL was kept. Entries are not checked as numbers on
    // reading: "2.5" and «шесть» open like the rest.
    EXPECT_EQ(s.cells, (std::array<std::string, 8>{" 61", "85 ", "", "2.5", "a\tb",
                                                   std::string(1, '\0'), "шесть", "$FF"}));
    EXPECT_EQ(s.name, "Март");
    EXPECT_EQ(s.note, "пресс\nв ремонте");
    EXPECT_EQ(s.priceA, "18");
    // The trailing zero survives: a price is checked when read but kept as its text, not rebuilt
    // from its value. The unknown price "c", a number, is passed over and does not cause a
    // refusal.
    EXPECT_EQ(s.priceB, "11,40");
    EXPECT_EQ(s.expandPercent, 25);
    EXPECT_EQ(s.curve.product, exact::Product::kB);
    // Departments are numbered from 1 in the file, so 3 is the third one, kAssemblyA.
    EXPECT_EQ(s.curve.department, exact::Department::kAssemblyA);
    EXPECT_EQ(s.curve.from, -5);
    EXPECT_EQ(s.curve.to, 7);
}

// Fixes the exact bytes of a written file: the order of members, two-space indents, one cell to a
// line and a final line break. Any change to the writer's layout shows up here.
TEST(Scenario, WritesTheCanonicalFile) {
    Scenario s;
    s.name = "Март";
    s.note = "пресс \"Б\"\tв ремонте";
    s.cells = {"61", "85", "32", "0", "60", "51", "0", "37"};
    s.priceA = "18";
    s.priceB = "11,40";
    s.expandPercent = 25;
    s.curve.product = exact::Product::kB;
    s.curve.department = exact::Department::kAssemblyB;
    s.curve.from = 30;
    s.curve.to = 122;
    // In a raw literal the backslashes are characters of the expected file: the quotes and the tab
    // in the note must come out escaped, while Cyrillic is written as plain UTF-8. The curve's B
    // and kAssemblyB become "b" and 4.
    EXPECT_EQ(WriteScenario(s), R"({
  "kitchenplan": 1,
  "name": "Март",
  "note": "пресс \"Б\"\tв ремонте",
  "cells": [
    "61",
    "85",
    "32",
    "0",
    "60",
    "51",
    "0",
    "37"
  ],
  "prices": {
    "a": "18",
    "b": "11,40"
  },
  "expand": 25,
  "curve": {
    "product": "b",
    "department": 4,
    "from": 30,
    "to": 122
  }
}
)");
}

// Takes values at the edges of what the format holds through the writer and back, then repeats the
// trip for a curve over a price.
TEST(Scenario, WriteThenReadGivesTheSameScenario) {
    Scenario s;
    s.name = "«Цех» \\ 1";
    // JSON allows no bare control characters inside a string, so the writer has to escape the CR,
    // the LF and the byte 01 for the reader to accept them. The long tail tries a note of over ten
    // thousand bytes.
    s.note = std::string("строка\r\nвторая\x01") + std::string(10000, 'z');
    // Empty, blank and unfinished entries must survive too, since the cells are stored as typed.
    s.cells = {"", " 1", "1 ", "\t", "\n", "0x", "\"", "Кухни В"};
    // A price without a digit before the point is accepted and comes back as ".5", not "0.5".
    s.priceA = ".5";
    s.priceB = "1000000";
    s.expandPercent = 1000;
    s.curve.product = exact::Product::kA;
    s.curve.department = exact::Department::kFinishing;
    // Both ends sit exactly on the 32-bit limits and must be read; the refusal table covers the
    // number one higher.
    s.curve.from = std::numeric_limits<std::int32_t>::min();
    s.curve.to = std::numeric_limits<std::int32_t>::max();
    const std::string text = WriteScenario(s);
    const auto read = ReadScenario(text, "x");
    ASSERT_TRUE(read.scenario) << read.refusal;
    const Scenario& r = *read.scenario;
    EXPECT_EQ(r.name, s.name);
    EXPECT_EQ(r.note, s.note);
    EXPECT_EQ(r.cells, s.cells);
    EXPECT_EQ(r.priceA, s.priceA);
    EXPECT_EQ(r.priceB, s.priceB);
    EXPECT_EQ(r.expandPercent, s.expandPercent);
    EXPECT_EQ(r.curve.product, s.curve.product);
    EXPECT_EQ(r.curve.department, s.curve.department);
    EXPECT_EQ(r.curve.from, s.curve.from);
    EXPECT_EQ(r.curve.to, s.curve.to);
    // Canonical: writing what was read gives the same bytes.
    EXPECT_EQ(WriteScenario(r), text);
    // The curve's `over` was left at its default here, and the writer omits that member then. A
    // file without it therefore reads as the default kind of curve.
    EXPECT_EQ(text.find("\"over\""), std::string::npos);

    // A curve over a price keeps whose price and its range.
    s.curve.over = analysis::CurveOver::kPrice;
    // Differs from the curve's own product, kA, so a mix-up of the two fields would be noticed.
    s.curve.priceProduct = exact::Product::kB;
    // Price ends are held in cents, so 625 stands for 6.25.
    s.curve.priceFrom = 625;
    // The highest price is itself allowed as an end; a reader that excluded it would refuse this
    // file.
    s.curve.priceTo = exact::kMaxPriceCents;
    const std::string priced = WriteScenario(s);
    const auto readPriced = ReadScenario(priced, "x");
    ASSERT_TRUE(readPriced.scenario) << readPriced.refusal;
    const analysis::CurveChoice& c = readPriced.scenario->curve;
    EXPECT_EQ(c.over, analysis::CurveOver::kPrice);
    EXPECT_EQ(c.priceProduct, exact::Product::kB);
    EXPECT_EQ(c.priceFrom, 625);
    EXPECT_EQ(c.priceTo, exact::kMaxPriceCents);
    // The second trip is byte for byte as well, so the price ends have a single written form.
    EXPECT_EQ(WriteScenario(*readPriced.scenario), priced);
}

TEST(Scenario, DeepNestingInAnUnknownMemberIsRefusedOrReadWithoutCrashing) {
    // A megabyte of brackets stays within the size limit; it must neither
    // overflow the stack nor open.
    const std::string deep =
        File(kCells + ", \"x\": " + std::string(500000, '[') + std::string(500000, ']'));
    // A million brackets and under a hundred other bytes stay below 1 MiB, so the size check
    // cannot answer before the parser meets the nesting.
    const auto read = ReadScenario(deep, "x");
    EXPECT_TRUE(read.scenario || !read.refusal.empty());
}

}  // namespace

namespace {

// The report's first lines for the eight cells with a scenario named (or
// not): the title, and the note under the headline.
std::vector<std::string> FirstLines(const std::array<std::string, 8>& cells, std::string name,
                                    std::string note, std::size_t count) {
    analysis::Settings settings;
    settings.scenarioName = std::move(name);
    settings.scenarioNote = std::move(note);
    const analysis::View view = analysis::MakeView(plan::ReaderOf(cells), settings);
    std::vector<std::string> lines;
    std::istringstream text(analysis::ViewAsText(view));
    // The count is tested before getline, so no further line is read once enough are held. A
    // shorter report gives fewer lines than asked for, which is why the callers check the size or
    // compare the whole vector.
    for (std::string line; lines.size() < count && std::getline(text, line);) lines.push_back(line);
    return lines;
}

TEST(ScenarioReport, NameIsTheTitleAndNoteFollowsTheHeadline) {
    const std::array<std::string, 8> worked{"61", "85", "32", "0", "60", "51", "0", "37"};
    // With no name and no note the report shows its standard title; this run is the baseline for
    // the named one.
    const auto plain = FirstLines(worked, "", "", 3);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0], analysis::words::kTitle);
    const auto named = FirstLines(worked, "Март: пресс в ремонте", "без второго пресса", 3);
    // Guards the indexing below: a missing line must fail the test, not read past the vector.
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], "Март: пресс в ремонте");
    // The name replaces the title and the note goes in below the headline, so the headline itself
    // must match the run without them.
    EXPECT_EQ(named[1], plain[1]);  // the headline
    EXPECT_EQ(named[2], "без второго пресса");
    // A bad entry has no headline: the note follows the title.
    const std::array<std::string, 8> bad{"61", "85", "3.2", "0", "60", "51", "0", "37"};
    // "3.2" is not a whole number, so there is no headline and two lines are enough to see the
    // note directly under the title.
    const auto badNamed = FirstLines(bad, "Март", "заметка", 2);
    EXPECT_EQ(badNamed, (std::vector<std::string>{"Март", "заметка"}));
}

}  // namespace
