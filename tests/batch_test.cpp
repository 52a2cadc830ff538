/*
 * Checks the batch tool from its smallest parts up to whole streams: escaping a text onto one
 * line, answering one tab-separated line, running a complete input through AnswerAll, cutting
 * bytes into lines and reading the command line. The line, reading and command checks are tables
 * of named cases fed to parameterized tests. The stream tests go through temporary files, because
 * AnswerAll works on C streams, and they compare the status, the answers and the messages
 * separately.
 */
#include "tools/batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(BatchEscapeTest, KeepsEveryAnswerOnOneLine) {
    // A raw CR or LF in an answer would break the rule of one output line per answered input line,
    // so each becomes two visible characters and the backslash itself is doubled.
    EXPECT_EQ(batch::Escape("a\\b\r\nc"), "a\\\\b\\r\\nc");
    EXPECT_EQ(batch::Escape("\\r"), "\\\\r");  // a literal backslash-r stays distinguishable
    EXPECT_EQ(batch::Escape("32  28"), "32  28");
}

struct LineCase {
    const char* name;
    // The text without its line end; a CR placed here counts as part of the last field.
    std::string line;
    // Nothing means the line is refused. That differs from an answer that reports an error, which
    // is present and starts with "error".
    std::optional<std::string> answer;
};

// Test names, not bytes, in failure messages.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(BatchLineTest, AnswersOnlyLinesOfEightFields) {
    EXPECT_EQ(batch::AnswerCase(GetParam().line), GetParam().answer);
}

// Eight fields means exactly seven tabs. An empty eighth field still counts, so
// "bad_entry_escaped" gets the program's message about bad data, whereas one more tab at the end
// opens a ninth field and the line is refused without an answer.
const LineCase kLines[] = {
    {"worked_example", "61\t85\t32\t0\t60\t51\t0\t37", "message\t32  28"},
    {"error_report_has_its_full_stop", "0\t0\t0\t0\t0\t0\t0\t0",
     "error\tFloating point division by zero."},
    {"bad_entry_escaped", "61\t85\t32\t0\t60\t51\t0\t",
     "message\tВведены не корректные\\r\\nначальные данные."},
    {"spaces_are_part_of_the_text", " 61\t85\t32\t0\t60\t51\t0\t37 ",
     "message\tВведены не корректные\\r\\nначальные данные."},
    {"carriage_return_is_part_of_the_last_text", "61\t85\t32\t0\t60\t51\t0\t37\r",
     "message\tВведены не корректные\\r\\nначальные данные."},
    {"seven_fields_refused", "61\t85\t32\t0\t60\t51\t0", std::nullopt},
    {"nine_fields_refused", "61\t85\t32\t0\t60\t51\t0\t37\t", std::nullopt},
    {"empty_line_refused", "", std::nullopt},
};

// GoogleTest builds the test names from the case names, so these must be unique within the table
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, BatchLineTest, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return info.param.name;
                         });

// AnswerAll over real streams: `input` from a temporary file, the answers and
// the messages collected from two more.
struct BatchRun {
    // What AnswerAll returned, or -1 when a temporary file could not be made and it was not run.
    int status;
    std::string out;
    std::string err;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File TemporaryFile() {
    // tmpfile opens for both writing and reading and the file disappears once closed, so the
    // deleter is the whole clean-up. unique_ptr does not call it on null.
    File file(std::tmpfile(), &std::fclose);
    // ADD_FAILURE records the failure without leaving the function, so a null File can be returned
    // and the caller must check for it.
    if (!file) ADD_FAILURE() << "no temporary file";
    return file;
}

std::string Contents(std::FILE* file) {
    std::string text;
    // The stream was last written to. C requires a repositioning call between writing and reading,
    // and the reading has to start at the first byte.
    std::rewind(file);
    char buffer[4096];
    // The byte count from fread is passed on to append, so a zero byte in the output would be kept
    // and not end the text. The loop stops when fread delivers nothing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) != 0;)
        text.append(buffer, n);
    return text;
}

BatchRun AnswerAllOf(const std::string& input) {
    const File in = TemporaryFile();
    const File out = TemporaryFile();
    const File err = TemporaryFile();
    if (!in || !out || !err) return {-1, "", ""};
    std::fwrite(input.data(), 1, input.size(), in.get());
    // Without this the position would stay behind the bytes just written and AnswerAll would find
    // no input.
    std::rewind(in.get());
    const int status = batch::AnswerAll(in.get(), out.get(), err.get());
    return {status, Contents(out.get()), Contents(err.get())};
}

constexpr const char* kWorked = "61\t85\t32\t0\t60\t51\t0\t37";
constexpr const char* kZeros = "0\t0\t0\t0\t0\t0\t0\t0";

TEST(BatchStreamTest, RefusedLinesAreNamedAndTheRestAnswered) {
    const BatchRun run = AnswerAllOf(
        "0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t2\n"
        "\n"
        "61\t85\t32\t0\t60\t51\t0\t37");  // a last line without LF still counts
    EXPECT_EQ(run.status, batch::kExitRefused);
    EXPECT_EQ(run.out, "error\tFloating point division by zero.\nmessage\t32  28\n");
    // The numbers count the lines of the input, refused and empty ones included, and not the
    // answers given so far.
    EXPECT_NE(run.err.find("line 2:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 3:"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("line 1:"), std::string::npos) << run.err;
}

TEST(BatchStreamTest, CleanInputExitsZero) {
    const BatchRun run = AnswerAllOf(std::string(kWorked) + "\n");
    EXPECT_EQ(run.status, batch::kExitAnswered);
    EXPECT_EQ(run.out, "message\t32  28\n");
    EXPECT_EQ(run.err, "");
}

// A file saved on Windows: byte-order mark, CR LF, and a last line ending in
// CR alone. Every line must answer as it does from a file saved on Linux; the
// all-zeros line must reach the calculation and end in its division error.
TEST(BatchStreamTest, WindowsFileAnswersLikeLinuxFile) {
    const std::string linux_file = std::string(kWorked) + "\n" + kZeros + "\n" + kWorked + "\n";
    // The CR after the zeros matters: left in the last field it would give the message about bad
    // data instead of the division error. The final CR has no LF after it and must still be
    // dropped.
    const std::string windows_file =
        "\xEF\xBB\xBF" + std::string(kWorked) + "\r\n" + kZeros + "\r\n" + kWorked + "\r";
    const BatchRun expected = AnswerAllOf(linux_file);
    // Pins the Linux answers first. Otherwise two outputs that are wrong in the same way would
    // compare equal below; ASSERT stops here because the comparison would then mean nothing.
    ASSERT_EQ(expected.out,
              "message\t32  28\nerror\tFloating point division by zero.\nmessage\t32  28\n");
    const BatchRun run = AnswerAllOf(windows_file);
    EXPECT_EQ(run.status, batch::kExitAnswered);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, "");
}

// More input than one read takes, with a CR LF and lines that straddle the
// pieces: every line is answered once, in order, and numbered right.
TEST(BatchStreamTest, LongInputAnsweredLineByLine) {
    std::string input;
    std::string expected;
    constexpr int kLines = 12000;  // about 330 KB
    for (int i = 1; i <= kLines; ++i) {
        // A pair of lines takes 22 + 17 = 39 bytes. That is odd, so when the read size is a power
        // of two, successive reads end at different places within the pair.
        input += i % 2 == 0 ? std::string(kZeros) + "\r\n" : std::string(kWorked) + "\n";
        expected += i % 2 == 0 ? "error\tFloating point division by zero.\n" : "message\t32  28\n";
    }
    input += "1\t2\n";
    const BatchRun run = AnswerAllOf(input);
    EXPECT_EQ(run.status, batch::kExitRefused);
    // EXPECT_TRUE on purpose: EXPECT_EQ would print both texts on a failure, and the expected one
    // has 6000 * (15 + 39) = 324000 bytes.
    EXPECT_TRUE(run.out == expected) << "answers differ (" << run.out.size() << " bytes)";
    EXPECT_NE(run.err.find("line " + std::to_string(kLines + 1) + ":"), std::string::npos)
        << run.err;
}

// --- Reading lines -----------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The lines `input` makes when fed as the given pieces.
std::vector<std::string> ReadLines(const std::vector<std::string_view>& pieces) {
    std::vector<std::string> lines;
    // Copies each line into a string of its own, so the result does not depend on the view after
    // the callback returns.
    const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
    batch::LineReader reader;
    for (const std::string_view piece : pieces) reader.Feed(piece, keep);
    // Must follow the last piece. After "a\nb" Feed cannot know whether more of "b" is to come;
    // only Finish settles that, and likewise whether a last CR belongs to a line end.
    reader.Finish(keep);
    return lines;
}

class BatchReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(BatchReadTest, LinesAsSavedOnLinuxOrWindows) {
    const std::string& input = GetParam().input;
    const std::vector<std::string>& want = GetParam().lines;
    EXPECT_EQ(ReadLines({input}), want) << "in one piece";
    // Wherever the input is cut, the lines are the same: a CR LF or a
    // byte-order mark split between two reads included. An empty piece on
    // the way changes nothing.
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        // Both ends of the range are valid cuts: at 0 the first piece is empty, at input.size()
        // the last one is. Empty input therefore still goes through the loop once. The views point
        // into the case's own string, which outlives the reader.
        const std::string_view all(input);
        EXPECT_EQ(ReadLines({all.substr(0, cut), "", all.substr(cut)}), want) << "cut at " << cut;
    }
    // The hardest split: the three bytes of a mark arrive in three calls, and each CR arrives
    // before it is known whether an LF follows.
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < input.size(); ++i)
        bytes.push_back(std::string_view(input).substr(i, 1));
    EXPECT_EQ(ReadLines(bytes), want) << "byte by byte";
}

// Has to stand above kReads: objects in one source file are initialized in order of definition,
// and the table builds its strings from this one.
const std::string kMark = "\xEF\xBB\xBF";

// One CR at most is dropped, and only before an LF or the end of input: "a\r\r\n" gives "a\r". In
// "\n\r\n\r" the last CR stands alone and still makes a third, empty line. The literals with part
// of a mark are split in two because the letter a is a hex digit and would otherwise be read into
// the \xBB escape.
const ReadCase kReads[] = {
    {"empty_input", "", {}},
    {"lf_ends_lines", "a\nb\n", {"a", "b"}},
    {"last_line_needs_no_lf", "a\nb", {"a", "b"}},
    {"crlf_ends_lines", "a\r\nb\r\n", {"a", "b"}},
    {"cr_before_end_of_input_ends_the_last_line", "a\r\nb\r", {"a", "b"}},
    {"only_one_cr_belongs_to_the_line_end", "a\r\r\nb\r\r", {"a\r", "b\r"}},
    {"cr_inside_a_line_kept", "a\rb\r\n\rc\n", {"a\rb", "\rc"}},
    {"lone_cr_is_no_line_end", "a\rb", {"a\rb"}},
    {"empty_lines_kept", "\n\r\n\r", {"", "", ""}},
    {"byte_order_mark_skipped", kMark + "a\r\nb\n", {"a", "b"}},
    {"byte_order_mark_alone_is_no_line", kMark, {}},
    {"byte_order_mark_then_empty_line", kMark + "\n", {""}},
    {"byte_order_mark_only_at_the_very_start", "a\n" + kMark + "b\n", {"a", kMark + "b"}},
    {"second_byte_order_mark_kept", kMark + kMark + "a", {kMark + "a"}},
    {"part_of_a_mark_is_text",
     "\xEF\xBB"
     "a\n",
     {"\xEF\xBB"
      "a"}},
    {"part_of_a_mark_alone_is_a_line", "\xEF\xBB", {"\xEF\xBB"}},
    {"space_before_mark_keeps_it", " " + kMark + "a", {" " + kMark + "a"}},
};

INSTANTIATE_TEST_SUITE_P(Reads, BatchReadTest, testing::ValuesIn(kReads),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return info.param.name;
                         });

// --- Command line ------------------------------------------------------------

struct CommandCase {
    const char* name;
    std::vector<const char*> arguments;
    // Compared only when the command is accepted; in the rows that expect a refusal or an
    // unexpected argument it has no effect, and the same goes for whatIf.
    batch::Command::Mode mode;
    // The exact argument that does not belong. An empty string is a value here: the argument ""
    // must be reported, which is not the same as nothing being wrong.
    std::optional<std::string> unexpected;
    batch::WhatIfOptions whatIf = {};
    // What the refusal must say (a part of it); nothing: not refused.
    std::optional<std::string> refused = std::nullopt;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchCommandTest : public testing::TestWithParam<CommandCase> {};

// Two kinds of error are kept apart: an argument that is not known or not allowed where it stands
// lands in unexpected, while a known option with a bad value or in the wrong company lands in
// refused with a message.
TEST_P(BatchCommandTest, ReadsOptionsAndNamesTheArgumentThatIsWrong) {
    const batch::Command command = batch::ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(command.unexpected, GetParam().unexpected);
    EXPECT_EQ(command.refused.has_value(), GetParam().refused.has_value())
        << command.refused.value_or("not refused");
    // Either side may be empty when the check above has failed, and EXPECT does not stop the test,
    // so both are tested before they are dereferenced.
    if (command.refused && GetParam().refused) {
        EXPECT_NE(command.refused->find(*GetParam().refused), std::string::npos)
            << *command.refused;
    }
    if (!GetParam().unexpected && !GetParam().refused) {
        EXPECT_EQ(command.mode, GetParam().mode);
        // Compares the whole set of options, so a value that strays into a neighbouring option
        // fails as well as a wrong one.
        EXPECT_EQ(command.whatIf, GetParam().whatIf);
    }
}

using Mode = batch::Command::Mode;
// What plain --explain must yield. The rows below that set only some options show its prices of
// 1500 and 1250 and its expansion of 10.
constexpr batch::WhatIfOptions kDefaults{};

using Quantity = std::optional<std::int32_t>;
// Takes the bounds product by product but stores them by kind: Ordered(5, 40, 0, nullopt) gives
// least {5, 0} and greatest {40, nothing}. Nothing means no bound was asked for, while 0 is a real
// bound and must survive as one.
batch::WhatIfOptions Ordered(Quantity minA, Quantity maxA, Quantity minB, Quantity maxB) {
    batch::WhatIfOptions options;
    options.least = {minA, minB};
    options.greatest = {maxA, maxB};
    return options;
}
// Prices are expected in hundredths: "10.5" becomes 1050 and "0,05" becomes 5. The huge numbers
// are chosen to look valid if the parser wrapped: 4294967306 is 2^32 + 10 and would pass as 10,
// 18446744073709551621 is 2^64 + 5 and would pass as 5. The limits are tried on both sides, such
// as 1000 and 1001 or -99 and -100 for --expand.
const CommandCase kCommands[] = {
    {"no_argument_answers", {}, Mode::kAnswer, std::nullopt},
    {"help", {"--help"}, Mode::kHelp, std::nullopt},
    {"version", {"--version"}, Mode::kVersion, std::nullopt},
    {"argument_after_help", {"--help", "extra"}, Mode::kHelp, "extra"},
    {"argument_before_help", {"extra", "--help"}, Mode::kHelp, "extra"},
    {"second_mode", {"--version", "--help"}, Mode::kVersion, "--help"},
    {"mode_twice", {"--help", "--help"}, Mode::kHelp, "--help"},
    {"unknown_option", {"--bogus"}, Mode::kAnswer, "--bogus"},
    {"abbreviation_is_not_the_option", {"--vers"}, Mode::kAnswer, "--vers"},
    {"empty_argument", {""}, Mode::kAnswer, ""},

    // What-if options of --explain: both spellings, either separator, any order.
    {"explain_defaults", {"--explain"}, Mode::kExplain, std::nullopt, kDefaults},
    {"all_three_after_explain",
     {"--explain", "--price-a", "20", "--price-b", "10.5", "--expand", "25"},
     Mode::kExplain,
     std::nullopt,
     {{2000, 1050}, 25}},
    {"equals_form_and_comma",
     {"--price-a=0,05", "--explain", "--price-b=999999.99", "--expand=1000"},
     Mode::kExplain,
     std::nullopt,
     {{5, 99999999}, 1000}},
    {"one_price_keeps_the_other_default",
     {"--explain", "--price-b", ".5"},
     Mode::kExplain,
     std::nullopt,
     {{1500, 50}, 10}},
    {"largest_price_and_smallest_expansion",
     {"--explain", "--price-a", "1000000", "--expand", "1"},
     Mode::kExplain,
     std::nullopt,
     {{100000000, 1250}, 1}},

    {"price_above_the_limit",
     {"--explain", "--price-a", "1000000.01"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-a '1000000.01'"},
    {"huge_price_does_not_wrap",
     {"--explain", "--price-b", "18446744073709551617"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-b '18446744073709551617'"},
    {"zero_price",
     {"--explain", "--price-b=0.00"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-b '0.00'"},
    {"negative_price",
     {"--explain", "--price-a", "-5"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-a '-5'"},
    {"three_decimals",
     {"--explain", "--price-a", "1.234"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-a '1.234'"},
    {"not_a_number",
     {"--explain", "--price-b", "12,5x"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-b '12,5x'"},
    {"two_separators",
     {"--explain", "--price-b", "1.2.3"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-b '1.2.3'"},
    {"value_missing_at_the_end",
     {"--explain", "--price-a"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-a"},
    {"value_empty_after_equals",
     {"--explain", "--expand="},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand"},
    {"expand_zero",
     {"--explain", "--expand", "0"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '0'"},
    {"expand_above_1000",
     {"--explain", "--expand", "1001"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '1001'"},
    {"expand_not_whole",
     {"--explain", "--expand", "10.5"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '10.5'"},
    {"expand_huge_does_not_wrap",
     {"--explain", "--expand", "4294967306"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '4294967306'"},
    {"option_twice",
     {"--explain", "--expand", "5", "--expand=6"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand given twice"},
    {"option_without_explain",
     {"--price-a", "20"},
     Mode::kAnswer,
     std::nullopt,
     kDefaults,
     "--price-a works only with --explain"},
    {"option_with_help",
     {"--help", "--expand", "5"},
     Mode::kHelp,
     std::nullopt,
     kDefaults,
     "--expand works only with --explain"},
    {"option_name_is_not_a_prefix", {"--explain", "--price-ab", "5"}, Mode::kExplain, "--price-ab"},

    // Committed orders and demand.
    {"bounds_both_spellings",
     {"--min-a", "5", "--explain", "--max-a=40", "--min-b=0"},
     Mode::kExplain,
     std::nullopt,
     Ordered(5, 40, 0, std::nullopt)},
    {"bounds_at_the_ends_and_equal",
     {"--explain", "--min-b", "2147483647", "--max-b", "2147483647", "--max-a", "0"},
     Mode::kExplain,
     std::nullopt,
     Ordered(std::nullopt, 0, 2147483647, 2147483647)},
    {"bound_above_int32",
     {"--explain", "--max-a", "2147483648"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--max-a '2147483648'"},
    {"bound_huge_does_not_wrap",
     {"--explain", "--min-b", "18446744073709551621"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--min-b '18446744073709551621'"},
    {"bound_negative",
     {"--explain", "--min-a", "-1"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--min-a '-1'"},
    {"bound_not_whole",
     {"--explain", "--max-b", "4.5"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--max-b '4.5'"},
    {"bound_with_plus_sign",
     {"--explain", "--max-b", "+4"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--max-b '+4'"},
    {"bound_missing",
     {"--explain", "--min-a="},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--min-a: the quantity is missing"},
    {"bound_twice",
     {"--explain", "--max-a", "4", "--max-a", "4"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--max-a given twice"},
    {"least_above_greatest",
     {"--explain", "--min-b", "41", "--max-b", "40"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--min-b 41 is above --max-b 40"},
    {"least_above_greatest_of_a_only",
     {"--max-a", "3", "--min-a", "4", "--explain", "--max-b", "9"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--min-a 4 is above --max-a 3"},
    {"bound_without_explain",
     {"--min-a", "5"},
     Mode::kAnswer,
     std::nullopt,
     kDefaults,
     "--min-a works only with --explain"},

    // A loss of capacity: a minus sign, down to -99; 0 asks nothing.
    {"expand_loss",
     {"--explain", "--expand", "-20"},
     Mode::kExplain,
     std::nullopt,
     {{1500, 1250}, -20}},
    {"expand_largest_loss",
     {"--explain", "--expand=-99"},
     Mode::kExplain,
     std::nullopt,
     {{1500, 1250}, -99}},
    {"expand_loss_of_everything",
     {"--explain", "--expand", "-100"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '-100'"},
    {"expand_minus_zero",
     {"--explain", "--expand", "-0"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '-0'"},
    {"expand_lone_minus",
     {"--explain", "--expand", "-"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '-'"},
    {"expand_huge_loss_does_not_wrap",
     {"--explain", "--expand", "-4294967316"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--expand '-4294967316'"},
};

// The price curve: whose price, and its range only with it.
batch::WhatIfOptions PriceCurve(exact::Product product, std::optional<std::int64_t> from,
                                std::optional<std::int64_t> to) {
    // Starts from the defaults, so a row also checks that asking for a curve leaves prices,
    // expansion and bounds alone. An end of the range that was not given stays empty and is not
    // filled in by the parser.
    batch::WhatIfOptions options;
    options.priceCurve = product;
    options.priceFrom = from;
    options.priceTo = to;
    return options;
}

// The ends are in hundredths like the other prices, so "7,5" is 750. Equal ends are a valid range
// of one price; only a start above the end is refused. The product letter is taken in either case,
// as "a" and "B" show.
const CommandCase kPriceCurveCommands[] = {
    {"price_curve_a_default_range",
     {"--explain", "--price-curve", "a"},
     Mode::kExplain,
     std::nullopt,
     PriceCurve(exact::Product::kA, std::nullopt, std::nullopt)},
    {"price_curve_b_with_range",
     {"--price-curve=B", "--price-from", "7,5", "--price-to=30", "--explain"},
     Mode::kExplain,
     std::nullopt,
     PriceCurve(exact::Product::kB, 750, 3000)},
    {"price_curve_one_price",
     {"--explain", "--price-curve", "a", "--price-from", "12.5", "--price-to", "12.5"},
     Mode::kExplain,
     std::nullopt,
     PriceCurve(exact::Product::kA, 1250, 1250)},
    {"price_curve_of_no_product",
     {"--explain", "--price-curve", "c"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-curve 'c': a or b"},
    {"price_from_not_a_price",
     {"--explain", "--price-curve", "a", "--price-from", "0"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-from '0': a price must be above 0"},
    {"price_from_above_to",
     {"--explain", "--price-curve", "a", "--price-from", "30", "--price-to", "7.5"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-from 30 is above --price-to 7.5"},
    {"price_range_without_curve",
     {"--explain", "--price-to", "30"},
     Mode::kExplain,
     std::nullopt,
     kDefaults,
     "--price-to works only with --price-curve"},
    {"price_curve_without_explain",
     {"--price-curve", "a"},
     Mode::kAnswer,
     std::nullopt,
     kDefaults,
     "--price-curve works only with --explain"},
};

// A second table for the same test. GoogleTest puts this first argument in front of the test
// names, so it must differ from the one used for kCommands.
INSTANTIATE_TEST_SUITE_P(PriceCurveCommands, BatchCommandTest,
                         testing::ValuesIn(kPriceCurveCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(Commands, BatchCommandTest, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return info.param.name;
                         });

}  // namespace
