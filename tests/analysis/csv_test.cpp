// The CSV files a spreadsheet opens: the separator a spreadsheet of the
// locale expects, quoting as RFC 4180 asks, numbers it reads as numbers.

#include "analysis/csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analysis/view.h"
#include "plan/run.h"

namespace {

const analysis::Format& Comma() {
    static const analysis::Format comma{","};
    return comma;
}
const analysis::Format& Point() {
    static const analysis::Format point{"."};
    return point;
}

TEST(Csv, FieldsQuotedOnlyWhereTheyMustBe) {
    struct Case {
        std::string text;
        char separator;
        std::string field;
    };
    const Case cases[] = {
        {"99,13 %", ';', "99,13 %"},
        {"99,13 %", ',', "\"99,13 %\""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"сказал \"да\"", ';', "\"сказал \"\"да\"\"\""},
        {"две\nстроки", ';', "\"две\nстроки\""},
        {"cr\r", ',', "\"cr\r\""},
        {"", ';', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysis::CsvField(c.text, c.separator), c.field) << c.text;
    EXPECT_EQ(analysis::CsvSeparator(Comma()), ';');
    EXPECT_EQ(analysis::CsvSeparator(Point()), ',');
    EXPECT_EQ(analysis::CsvRecord({"a", "b,c", ""}, ','), "a,\"b,c\",\r\n");
}

analysis::View ViewOf(const std::array<std::string, 8>& cells, const analysis::Format& format) {
    analysis::Settings settings;
    settings.format = format;
    settings.curve.product = exact::Product::kB;
    settings.curve.department = exact::Department::kStamping;
    settings.curve.from = 59;
    settings.curve.to = 61;
    settings.withCurve = true;
    return analysis::MakeView(plan::ReaderOf(cells), settings);
}

const std::array<std::string, 8> kWorked{"61", "85", "32", "0", "60", "51", "0", "37"};

TEST(Csv, DepartmentsTableAsShown) {
    const analysis::View view = ViewOf(kWorked, Comma());
    const std::string csv = analysis::DepartmentsCsv(view.departments, Comma());
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    // Headers, then four departments, each record CR LF ended.
    std::size_t records = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++records;
    EXPECT_EQ(records, 5u);
    EXPECT_NE(csv.find("\r\nШтамповка;99,13 %;"), std::string::npos) << csv;
    // With a decimal point the same cells need no quotes but the comma
    // lists in the verdicts do.
    const std::string point =
        analysis::DepartmentsCsv(ViewOf(kWorked, Point()).departments, Point());
    EXPECT_NE(point.find("\r\nШтамповка,99.13 %,"), std::string::npos) << point;
    // Without rows, why.
    const analysis::View bad = ViewOf({"61", "85", "32", "0", "60", "6O", "0", "37"}, Comma());
    const std::string none = analysis::DepartmentsCsv(bad.departments, Comma());
    EXPECT_NE(none.find(bad.departments.unavailable + "\r\n"), std::string::npos);
}

TEST(Csv, CurvePointsAsNumbers) {
    // Stamping's kitchens B from 59 to 61: at 60 the worked example's
    // 32  28 (830); at 61, 32  29 fits stamping (32/61 + 29/61 = 1): 842,5.
    const analysis::View view = ViewOf(kWorked, Comma());
    const std::string csv = analysis::CurveCsv(view.curve, Comma());
    EXPECT_NE(csv.find("Штамповка, Кухни В;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n60;32;28;830;32;28;830\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n61;"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";32;29;842,5\r\n"), std::string::npos) << csv;
    const std::string point = analysis::CurveCsv(ViewOf(kWorked, Point()).curve, Point());
    EXPECT_NE(point.find(",32,29,842.5\r\n"), std::string::npos) << point;
    EXPECT_NE(point.find("\"Штамповка, Кухни В\","), std::string::npos) << point;
}

// Over A's price, 7,5 to 30: a row at each end and at the break, 12,5, where
// 32  28 takes over from 23  37 (23 · 12,5 + 462,5 = 750).
TEST(Csv, PriceCurveRowsAtTheEndsAndTheBreak) {
    analysis::Settings settings;
    settings.format = Comma();
    settings.curve.over = analysis::CurveOver::kPrice;
    settings.withCurve = true;
    const analysis::View view = analysis::MakeView(
        plan::ReaderOf(std::array<std::string, 8>{"61", "85", "32", "0", "60", "51", "0", "37"}),
        settings);
    const std::string csv = analysis::CurveCsv(view.curve, Comma());
    EXPECT_NE(csv.find("Цена Кухни А;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n7,5;32;28;590;23;37;635\r\n12,5;32;28;750;32;28;750\r\n"
                       "30;32;28;1310;32;28;1310\r\n"),
              std::string::npos)
        << csv;
}

}  // namespace
