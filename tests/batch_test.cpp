#include "tools/batch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(BatchEscapeTest, KeepsEveryAnswerOnOneLine) {
    EXPECT_EQ(batch::Escape("a\\b\r\nc"), "a\\\\b\\r\\nc");
    EXPECT_EQ(batch::Escape("\\r"), "\\\\r");  // a literal backslash-r stays distinguishable
    EXPECT_EQ(batch::Escape("32  28"), "32  28");
}

struct LineCase {
    const char* name;
    std::string line;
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

INSTANTIATE_TEST_SUITE_P(Lines, BatchLineTest, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return info.param.name;
                         });

TEST(BatchStreamTest, RefusedLinesAreNamedAndTheRestAnswered) {
    std::istringstream in(
        "0\t0\t0\t0\t0\t0\t0\t0\n"
        "1\t2\n"
        "\n"
        "61\t85\t32\t0\t60\t51\t0\t37");  // a last line without LF still counts
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(batch::AnswerAll(in, out, err), 2);
    EXPECT_EQ(out.str(), "error\tFloating point division by zero.\nmessage\t32  28\n");
    EXPECT_NE(err.str().find("line 2:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("line 3:"), std::string::npos) << err.str();
}

TEST(BatchStreamTest, CleanInputExitsZero) {
    std::istringstream in("61\t85\t32\t0\t60\t51\t0\t37\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(batch::AnswerAll(in, out, err), 0);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
