// The page's comparison through its core: a request with a scenario pinned
// as А gets the comparison in its document, its text in the copy, its
// chart's pixels on demand; the CSV files of the last view.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/view_json.h"

namespace {

using json = nlohmann::json;

const json kWorked = {"61", "85", "32", "0", "60", "51", "0", "37"};
const json kFinishing40 = {"61", "85", "32", "0", "60", "40", "0", "37"};

json Request(const json& cells) {
    return {{"cells", cells}, {"separator", ","}};
}

TEST(CompareJson, PinnedScenarioComparedWithTheGrid) {
    batch::ViewSession session;
    const json plain = json::parse(session.Answer(Request(kFinishing40).dump()));
    EXPECT_TRUE(plain["comparison"].is_null());
    EXPECT_EQ(plain["text"].get<std::string>().find("Сравнение сценариев"), std::string::npos);

    json request = Request(kFinishing40);
    request["compare"] = Request(kWorked);
    const json doc = json::parse(session.Answer(request.dump()));
    const json& c = doc["comparison"];
    EXPECT_EQ(c["sentence"],
              "В сценарии Б лучший план 32  24, на 50 меньше: «Отделка» ограничивает раньше.");
    EXPECT_EQ(c["headers"], (json{"", "Сценарий А", "Сценарий Б"}));
    EXPECT_EQ(c["chart"]["regions"].size(), 2u);
    EXPECT_EQ(c["chart"]["regions"][1]["bestLabel"], "Б: 32  24");
    // The copy: the view's own text, then the comparison's.
    const std::string text = doc["text"];
    const std::size_t at = text.find("\nСравнение сценариев\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + 1), c["text"].get<std::string>());

    // Its chart laid out for a size: both best plans named.
    const json layout = json::parse(session.Layout(
        json{{"fontSize", 12}, {"compare", {{"width", 600}, {"height", 380}}}}.dump()));
    ASSERT_TRUE(layout["compare"].is_object());
    EXPECT_EQ(layout["compare"]["labels"].size(), 2u);
    EXPECT_TRUE(layout["chart"].is_null());

    // A pinned request that is not one is refused as any request is.
    request["compare"] = json{{"cells", json::array()}};
    EXPECT_TRUE(json::parse(session.Answer(request.dump())).contains("failure"));
}

TEST(CompareJson, CsvOfTheLastView) {
    batch::ViewSession session;
    EXPECT_EQ(session.Csv(0), "");
    (void)session.Answer(Request(kWorked).dump());
    const std::string departments = session.Csv(0);
    EXPECT_EQ(departments.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(departments.find("\r\nШтамповка;99,13 %;"), std::string::npos);
    EXPECT_NE(session.Csv(1).find("\r\n61;32;28;830;32;28;830\r\n"), std::string::npos);
    (void)session.Answer(Request({"61", "85", "32", "0", "60", "6O", "0", "37"}).dump());
    EXPECT_EQ(session.Csv(0), "");
    EXPECT_EQ(session.Csv(1), "");
}

}  // namespace
