// The page's side of the scenario file: what it reads is in the shape of its
// view request, what it writes opens again as the same scenario, and what
// would not open is never written.

#include "tools/scenario_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using json = nlohmann::json;

// The file and the page count differently: the file's product "b" and department 3 become 1 and 2,
// counted from 0. Whole numbers such as 25 and -5 come back as texts, while cell and price texts
// pass unchanged, even "x y", which is no number.
TEST(ScenarioJson, ReadGivesThePagesRequestShape) {
    const json read = json::parse(batch::ScenarioReadJson(
        R"({"kitchenplan": 1, "name": "Март", "note": "n", "cells": ["61", "85", "32", "0", "60",)"
        R"( "51", "0", "x y"], "prices": {"a": "18", "b": "11,40"}, "expand": 25,)"
        R"( "curve": {"product": "b", "department": 3, "from": -5, "to": 7}})",
        "март.kitchenplan"));
    // Both sides are compared as parsed JSON, so member order and spacing don't matter, but a
    // missing or extra member fails.
    EXPECT_EQ(read, json::parse(R"({"name": "Март", "note": "n",
        "cells": ["61", "85", "32", "0", "60", "51", "0", "x y"],
        "prices": {"a": "18", "b": "11,40"}, "expand": "25",
        "curve": {"product": 1, "department": 2, "from": "-5", "to": "7"}})"));
}

TEST(ScenarioJson, ReadRefusalNamesTheFile) {
    // The only character is the brace at position 1, so the parser gives up at position 2, just
    // past the end.
    EXPECT_EQ(
        json::parse(batch::ScenarioReadJson("{", "a.kitchenplan")),
        json({{"refused", "Файл «a.kitchenplan» не открыт: это не JSON (строка 1, знак 2)."}}));
}

TEST(ScenarioJson, WrittenFileReadsBackToTheSameRequest) {
    // Cells holding a tab, nothing or a word must survive, as must the line break in the note:
    // cell texts are carried as typed, not checked as numbers.
    const json request = json::parse(R"({"name": "Б", "note": "пресс\nв ремонте",
        "cells": ["\t", "", "2.5", "0", "шесть", "51", "0", "37"],
        "prices": {"a": "0,5", "b": "1000000"}, "expand": "1000",
        "curve": {"product": 0, "department": 3, "from": "-3", "to": "99"}})");
    const std::string file = batch::ScenarioWriteJson(request.dump());
    // A failure comes back through the same string, as an object with "failure", so this start
    // also proves that a file was written before it is read back.
    ASSERT_TRUE(file.starts_with("{\n  \"kitchenplan\": 1,")) << file;
    EXPECT_EQ(json::parse(batch::ScenarioReadJson(file, "x")), request);
}

TEST(ScenarioJson, WriteTakesNumbersAndLeavesOutTheSettings) {
    const std::string file = batch::ScenarioWriteJson(
        R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"], "expand": 25,
            "curve": {"product": 1, "department": 0, "from": 3, "to": 9}})");
    const json read = json::parse(batch::ScenarioReadJson(file, "x"));
    EXPECT_EQ(read["prices"], json({{"a", "15"}, {"b", "12,5"}}));
    EXPECT_EQ(read["expand"], "25");
    // The range went in as numbers and comes back as text, the form the page uses.
    EXPECT_EQ(read["curve"]["from"], "3");
    // A range half typed is written as none.
    const std::string half = batch::ScenarioWriteJson(
        R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"], "curve": {"from": "3", "to": ""}})");
    // The end that was given, 3, is dropped along with the empty one.
    EXPECT_EQ(json::parse(batch::ScenarioReadJson(half, "x"))["curve"]["from"], nullptr);
}

// A curve over a price goes into the file and comes back in the page's
// shape, its ends with the page's separator; a range half typed is none.
TEST(ScenarioJson, CurveOverAPriceRoundTrip) {
    // The entry range is null here but still has to come back as null members, since the whole
    // request is compared below.
    const json request = json::parse(R"({"name": "", "note": "",
        "cells": ["61", "85", "32", "0", "60", "51", "0", "37"],
        "prices": {"a": "15", "b": "12,5"}, "expand": "10",
        "curve": {"product": 1, "department": 2, "from": null, "to": null,
                  "over": "price", "price": 1, "priceFrom": "6,25", "priceTo": "25"}})");
    const std::string file = batch::ScenarioWriteJson(request.dump());
    EXPECT_NE(file.find(R"("over": "price")"), std::string::npos) << file;
    // The file holds a point whatever the page typed: "6,25" is stored as "6.25", and the
    // separator is applied again on reading.
    EXPECT_NE(file.find(R"("price_from": "6.25")"), std::string::npos) << file;
    EXPECT_EQ(json::parse(batch::ScenarioReadJson(file, "x", ",")), request);
    // With no separator passed, the price end keeps the file's point.
    EXPECT_EQ(json::parse(batch::ScenarioReadJson(file, "x"))["curve"]["priceFrom"], "6.25");

    json half = request;
    half["curve"]["priceTo"] = nullptr;
    const json read =
        json::parse(batch::ScenarioReadJson(batch::ScenarioWriteJson(half.dump()), "x"));
    // Losing the range doesn't turn the curve back into one over an entry; only its ends go, the
    // complete "6,25" included.
    EXPECT_EQ(read["curve"]["over"], "price");
    EXPECT_EQ(read["curve"]["priceFrom"], nullptr);
    // Over an entry the file and what is read say nothing of prices.
    json entry = request;
    // The price ends stay in this request on purpose, to show that "over" alone decides whether
    // they are written.
    entry["curve"]["over"] = "entry";
    const std::string entryFile = batch::ScenarioWriteJson(entry.dump());
    EXPECT_EQ(entryFile.find("price_from"), std::string::npos) << entryFile;
    EXPECT_FALSE(json::parse(batch::ScenarioReadJson(entryFile, "x"))["curve"].contains("over"));
}

// A null failure means that some failure must be reported but its wording is not pinned, as for
// text that is not JSON at all.
struct Unwritable {
    const char* name;
    const char* request;
    const char* failure;
};

// Apart from the first two rows, each request has eight good cells and one bad setting, so the
// message can come only from that setting. A lone curve end "1e3" is refused for its text,
// although a lone valid end would just be dropped. Department 4 is the first past the range 0..3.
TEST(ScenarioJson, WriteRefusesWhatWouldNotOpen) {
    const Unwritable cases[] = {
        {"not_json", "{", nullptr},
        {"seven_cells", R"({"cells": ["1", "2", "3", "4", "5", "6", "7"]})", "cells: eight texts"},
        {"half_typed_price",
         R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"],)"
         R"( "prices": {"a": "1,234"}})",
         "Цена Кухни А — не больше двух знаков после запятой."},
        {"expand_zero", R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"], "expand": "0"})",
         "Прибавка мощности одного отдела, процентов — целое число от −99 до 1000, кроме 0."},
        {"curve_end_not_a_number",
         R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"], "curve": {"from": "1e3"}})",
         "Кривая: от — целое число от -2147483648 до 2147483647."},
        {"curve_price_end_not_a_price",
         R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"],)"
         R"( "curve": {"over": "price", "priceFrom": "1,5", "priceTo": "0"}})",
         "Кривая: цена до — цена должна быть больше 0."},
        {"curve_department_four",
         R"({"cells": ["1", "2", "3", "4", "5", "6", "7", "8"], "curve": {"department": 4}})",
         "curve: product 0..1, department 0..3"},
    };
    for (const Unwritable& c : cases) {
        const json answer = json::parse(batch::ScenarioWriteJson(c.request));
        // This has to stop the test: the answer is const, and indexing a const JSON object by a
        // missing key is undefined. A file written by mistake parses well but has no "failure", so
        // it ends here.
        ASSERT_TRUE(answer.contains("failure")) << c.name;
        if (c.failure != nullptr) {
            EXPECT_EQ(answer["failure"], c.failure) << c.name;
        }
    }
}

}  // namespace
