// The document a page draws from: the run's box, the analysis at the prices
// typed, and a refused price that leaves the what-if parts at the last
// accepted ones, saying so. Expected figures are the worked example's.

#include "tools/view_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/splitmix.h"
#include "tools/batch.h"

namespace {

using json = nlohmann::json;

json View(const json& request) {
    return json::parse(batch::ViewJson(request.dump()));
}

const json kWorked = {"61", "85", "32", "0", "60", "51", "0", "37"};

TEST(ViewJson, WorkedExampleAtOtherPrices) {
    const json view = View({{"cells", kWorked},
                            {"prices", {{"a", "5"}, {"b", "12,5"}}},
                            {"curve", json::object()},
                            {"separator", ","}});
    EXPECT_EQ(view["answer"], (json{{"kind", "message"}, {"text", "32  28"}}));
    EXPECT_EQ(view["prices"]["a"], 500);
    EXPECT_EQ(view["report"]["bestLine"],
              "Лучший целый план при ценах 5 и 12,5: 23  37, стоимость 577,5");
    EXPECT_EQ(view["chart"]["best"]["at"], (json{23, 37}));
    EXPECT_EQ(view["chart"]["answer"]["at"], (json{32, 28}));
    EXPECT_NE(view["chartDescription"].get<std::string>().find("23  37"), std::string::npos);
    // Each part names the prices it is at: the chart the fields', the
    // candidates the program's own.
    EXPECT_EQ(view["chart"]["title"], "Линия стоимости и лучший целый план — при ценах 5 и 12,5");
    EXPECT_EQ(view["report"]["candidatesTitle"],
              "Кандидаты программы; стоимость — при её ценах 15 и 12,5");
    EXPECT_EQ(view["departments"]["rows"].size(), 4u);
    EXPECT_EQ(view["curve"]["entries"].size(), 93u);  // stamping's A entry, 30 to 122, every value
    EXPECT_EQ(view["curve"]["answers"].size(), 93u);
    // The curve's legend is the same kind of table as the chart's.
    EXPECT_EQ(view["curve"]["legend"].size(), 2u);
    EXPECT_EQ(view["curve"]["legend"][0]["symbol"], "answer-curve");
    EXPECT_EQ(view["curve"]["legend"][0]["text"], "ответ программы (выбран при ценах 15 и 12,5)");
    EXPECT_EQ(view["curve"]["legend"][1]["symbol"], "best-curve");
    EXPECT_EQ(view["curve"]["legend"][1]["text"], "лучший целый план");
    EXPECT_EQ(view["curveNote"], "");
    // A dropped candidate's value is the 0 that Maximum compares, wherever
    // the table is shown.
    EXPECT_EQ(view["report"]["rows"][3]["cells"][5], "0");
    EXPECT_FALSE(view["report"]["rows"][3].contains("paperValue"));
    EXPECT_TRUE(view["shownAt"].is_null());
}

// What pointing at a sample of the curve tells comes on demand, for the
// view last made.
TEST(ViewJson, CurveTextsOnDemand) {
    batch::ViewSession session;
    const json view = json::parse(session.Answer(
        json{{"cells", kWorked}, {"curve", json::object()}, {"separator", ","}}.dump()));
    const auto& entries = view["curve"]["entries"];
    std::size_t at = 0;
    while (at < entries.size() && entries[at] != 61) ++at;
    ASSERT_LT(at, entries.size());
    EXPECT_EQ(session.CurveInfo(at),
              "Штамповка, Кухни А = 61\nОтвет программы: 32  28, стоимость 830\nЛучший целый "
              "план: 32  28, стоимость 830");
    EXPECT_EQ(session.CurveInfo(entries.size()), "");
}

// The words and the palette never change: a session sends them once.
TEST(ViewJson, WordsAndPaletteComeOnce) {
    batch::ViewSession session;
    const std::string request = json{{"cells", kWorked}}.dump();
    const json first = json::parse(session.Answer(request));
    EXPECT_EQ(first["words"]["copied"], "Текст разбора скопирован в буфер обмена.");
    EXPECT_TRUE(first["palette"].is_object());
    const json next = json::parse(session.Answer(request));
    EXPECT_FALSE(next.contains("words"));
    EXPECT_FALSE(next.contains("palette"));
    EXPECT_EQ(next["report"], first["report"]);
}

// The pictures' pixels come from the kept view, for any size asked: the
// page draws the boxes it is given.
TEST(ViewJson, PicturesLaidOutForTheSizeAsked) {
    batch::ViewSession session;
    const json nothing = json::parse(session.Layout(R"({"chart": {"width": 600, "height": 400}})"));
    EXPECT_TRUE(nothing["chart"].is_null());
    session.Answer(json{
        {"cells", kWorked}, {"prices", {{"a", "5"}}}, {"curve", json::object()}, {"separator", ","}}
                       .dump());
    const json request = {{"fontSize", 12},
                          {"chart", {{"width", 640}, {"height", 430}}},
                          {"curve", {{"width", 880}, {"height", 148}}}};
    const json layout = json::parse(session.Layout(request.dump()));
    const json& chart = layout["chart"];
    ASSERT_TRUE(chart.is_object());
    std::vector<std::string> texts;
    for (const json& label : chart["labels"]) texts.push_back(label["text"]);
    for (const char* text : {"лучший целый план", "ответ программы", "5x + 12,5y = 577,5"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_GE(chart["ticks"]["y"].size(), 2u);
    const json& curve = layout["curve"];
    ASSERT_TRUE(curve.is_object());
    EXPECT_GE(curve["ticks"]["y"].size(), 2u);
    EXPECT_TRUE(curve["current"]["clear"].get<bool>());
    // A zoomed view is laid out as asked; a smaller picture gets fewer ticks.
    const json zoomed = json::parse(session.Layout(
        json{{"chart",
              {{"width", 320},
               {"height", 240},
               {"view", {{"left", 20}, {"right", 35}, {"bottom", 20}, {"top", 40}}}}}}
            .dump()));
    EXPECT_EQ(zoomed["chart"]["ticks"]["x"][0]["value"], 20);
    EXPECT_LT(zoomed["chart"]["ticks"]["y"].size(), chart["ticks"]["y"].size() + 1);
    EXPECT_TRUE(zoomed["curve"].is_null());
}

TEST(ViewJson, ErrorsAndBadEntries) {
    const json zero = View({{"cells", json(std::vector<std::string>(8, "0"))}});
    EXPECT_EQ(zero["answer"],
              (json{{"kind", "error"}, {"text", "Floating point division by zero."}}));
    json bad = kWorked;
    bad[4] = "6O";
    const json refused = View({{"cells", bad}});
    EXPECT_EQ(refused["answer"]["text"], "Введены не корректные\r\nначальные данные.");
    EXPECT_TRUE(refused["report"]["badEntry"]);
    EXPECT_TRUE(refused["chart"].is_null());
    // The departments' table and the curve say why they are empty, pointing
    // at the cell as the summary does.
    const std::string cell = refused["report"]["badCellText"];
    EXPECT_EQ(cell.rfind("Первая ячейка, которая не читается как целое число", 0), 0u) << cell;
    EXPECT_EQ(refused["departments"]["unavailable"], "Таблица отделов не построена: " + cell);
    EXPECT_TRUE(refused["departments"]["rows"].empty());
    EXPECT_TRUE(refused["curve"].is_null());
    EXPECT_EQ(refused["curveNote"], "Кривая не построена: " + cell);
    // A request of the wrong shape: the front end says it as the window's
    // status line would.
    const json failed = View({{"cells", 5}});
    ASSERT_TRUE(failed["failure"].is_string());
    EXPECT_EQ(failed["status"], "Разбор не удался: " + failed["failure"].get<std::string>());
}

TEST(ViewJson, ARefusedPriceKeepsTheLastAcceptedOnes) {
    // "1e3" typed on the way to 1: the what-if parts stay at 1 and 12,5.
    const json view = View({{"cells", kWorked},
                            {"prices", {{"a", "1e3"}, {"b", "12,5"}}},
                            {"accepted", {{"prices", {{"a", 100}, {"b", 1250}}}, {"expand", 10}}},
                            {"separator", ","}});
    EXPECT_EQ(view["refused"]["a"], "не число: только цифры и одна запятая или точка");
    EXPECT_EQ(view["prices"]["a"], 100);
    EXPECT_EQ(view["shownAt"], "показано при ценах 1 и 12,5");
    // A copy and a print say it first.
    const std::string note =
        "Цена Кухни А — не число: только цифры и одна запятая или точка; показано при ценах 1 и "
        "12,5.";
    EXPECT_EQ(view["refusedNote"], note);
    EXPECT_EQ(view["text"].get<std::string>().rfind(note + "\n\n", 0), 0u);
    EXPECT_NE(view["report"]["bestLine"].get<std::string>().find("при ценах 1 и 12,5"),
              std::string::npos);
    // A percentage out of range is refused with its reason, not cut down.
    const json percent = View({{"cells", kWorked}, {"expand", "1001"}});
    EXPECT_EQ(percent["refused"]["expand"], "целое число от −99 до 1000, кроме 0");
    EXPECT_EQ(percent["expand"], 10);
    // A loss is asked with a minus; 0 asks nothing and is refused.
    EXPECT_EQ(View({{"cells", kWorked}, {"expand", "-20"}})["expand"], -20);
    EXPECT_FALSE(View({{"cells", kWorked}, {"expand", "0"}})["refused"]["expand"].is_null());
}

// The orders' fields are read by the core: a refused one keeps the bounds
// accepted last, a least above its greatest is refused at the least, and
// the bounds in force come back for the next request and reach the chart.
TEST(ViewJson, OrdersAreReadByTheCore) {
    const json typed =
        View({{"cells", kWorked},
              {"orders", {{"minA", " 5"}, {"maxA", "30"}, {"minB", ""}, {"maxB", ""}}}});
    EXPECT_EQ(typed["orders"],
              (json{{"minA", 5}, {"maxA", 30}, {"minB", nullptr}, {"maxB", nullptr}}));
    for (const char* key : {"minA", "maxA", "minB", "maxB"})
        EXPECT_TRUE(typed["refused"][key].is_null());
    EXPECT_EQ(typed["chart"]["boundLines"].size(), 2u);
    EXPECT_EQ(typed["chart"]["boundLines"][0]["label"], "Кухни А ≥ 5");
    // Their dashes are named in the legend the page draws.
    const auto boundLegend = [](const json& view) {
        return std::count_if(view["chart"]["legend"].begin(), view["chart"]["legend"].end(),
                             [](const json& e) { return e["symbol"] == "bound-line"; });
    };
    EXPECT_EQ(boundLegend(typed), 1);
    EXPECT_EQ(boundLegend(View({{"cells", kWorked}})), 0);
    EXPECT_NE(
        typed["report"]["pricesLine"].get<std::string>().find("заказы и спрос: Кухни А от 5 до 30"),
        std::string::npos);

    const json accepted = {
        {"orders", {{"minA", 5}, {"maxA", 30}, {"minB", nullptr}, {"maxB", nullptr}}}};
    const json above =
        View({{"cells", kWorked},
              {"orders", {{"minA", "31"}, {"maxA", "30"}, {"minB", ""}, {"maxB", "x"}}},
              {"accepted", accepted}});
    EXPECT_EQ(above["refused"]["minA"], "больше наибольшего количества");
    EXPECT_TRUE(above["refused"]["maxA"].is_null());
    EXPECT_EQ(above["refused"]["maxB"],
              "целое число от 0 до 2\u2009147\u2009483\u2009647 или пусто");
    EXPECT_EQ(above["orders"], accepted["orders"]);
    EXPECT_EQ(above["refusedNote"].get<std::string>().rfind(
                  "Кухни А: не меньше, штук — больше наибольшего количества; показано при заказах "
                  "и спросе: Кухни А от 5 до 30.",
                  0),
              0u);
}

// The curve's range as typed: a text that is not a whole number of 32 bits
// is refused with its reason and the end accepted last stays; the range
// read is reported for the next request.
TEST(ViewJson, CurveRangeTextsAreReadByTheCore) {
    const json typed = View({{"cells", kWorked}, {"curve", {{"from", " 40"}, {"to", "+50"}}}});
    EXPECT_TRUE(typed["refused"]["curveFrom"].is_null());
    EXPECT_EQ(typed["curveRange"], (json{{"from", 40}, {"to", 50}}));
    EXPECT_EQ(typed["curve"]["from"], 40);
    EXPECT_EQ(typed["curve"]["to"], 50);

    const json refused = View({{"cells", kWorked},
                               {"curve", {{"from", "4x"}, {"to", "2147483648"}}},
                               {"accepted", {{"curve", {{"from", 40}, {"to", 50}}}}}});
    EXPECT_EQ(refused["refused"]["curveFrom"], "целое число от -2147483648 до 2147483647");
    EXPECT_EQ(refused["refused"]["curveTo"], "целое число от -2147483648 до 2147483647");
    EXPECT_EQ(refused["curveRange"], (json{{"from", 40}, {"to", 50}}));
    EXPECT_EQ(refused["curve"]["to"], 50);

    // Nothing accepted yet: the default range's end; ends given the wrong
    // way round are drawn the right way.
    const json fresh = View({{"cells", kWorked}, {"curve", {{"from", ""}, {"to", "10"}}}});
    EXPECT_TRUE(fresh["curveRange"]["from"].is_null());
    EXPECT_EQ(fresh["curve"]["from"], 10);
    EXPECT_EQ(fresh["curve"]["to"], 30);  // half of 61
}

// The curve is swept only for a request that asks for it; asked for or not,
// everything else in the document is the same, and what pointing at it and
// laying it out give follow the curve there is.
TEST(ViewJson, TheCurveOnlyWhenAsked) {
    json bad = kWorked;
    bad[4] = "6O";
    SplitMix random(26);
    std::vector<json> requests = {
        {{"cells", kWorked}, {"separator", ","}},
        {{"cells", bad}},
        {{"cells", json(std::vector<std::string>(8, "0"))}},
        // A refused end of the range is said first in the copy either way.
        {{"cells", kWorked},
         {"prices", {{"a", "5"}}},
         {"curve", {{"product", 1}, {"department", 2}, {"from", "3x"}, {"to", "90"}}},
         {"accepted", {{"curve", {{"from", 10}, {"to", 80}}}}}},
    };
    for (int n = 0; n < 8; ++n) {
        json cells = json::array();
        for (int i = 0; i < 8; ++i)
            cells.push_back(std::to_string(static_cast<std::int32_t>(random.Next())));
        requests.push_back({{"cells", cells},
                            {"prices",
                             {{"a", std::to_string(1 + random.Next() % 1000000)},
                              {"b", std::to_string(1 + random.Next() % 1000000)}}},
                            {"curve", {{"product", n % 2}, {"department", n % 4}}}});
    }
    for (const json& request : requests) {
        SCOPED_TRACE(request.dump());
        json asked = request;
        if (!asked.contains("curve")) asked["curve"] = json::object();
        json hidden = asked;
        hidden["curve"]["shown"] = false;
        json none = request;
        none.erase("curve");
        batch::ViewSession session;
        json with = json::parse(session.Answer(asked.dump()));
        const bool bad = with["report"]["badEntry"];
        ASSERT_TRUE(with.contains("curve"));
        EXPECT_EQ(with["curve"].is_null(), bad);
        const json layout =
            json::parse(session.Layout(R"({"curve": {"width": 600, "height": 200}})"));
        EXPECT_EQ(layout["curve"].is_null(), bad);
        EXPECT_EQ(session.CurveInfo(0).empty(), bad);

        json without = json::parse(session.Answer(hidden.dump()));
        // A bad entry has no curve to sweep: null says so.
        EXPECT_EQ(without.contains("curve"), bad);
        EXPECT_TRUE(
            json::parse(session.Layout(R"({"curve": {"width": 600, "height": 200}})"))["curve"]
                .is_null());
        EXPECT_EQ(session.CurveInfo(0), "");
        with.erase("curve");
        without.erase("curve");
        with.erase("words");
        with.erase("palette");
        EXPECT_EQ(with, without);

        // No "curve" at all: the default choice, not swept.
        const json plain = View(none);
        EXPECT_EQ(plain.contains("curve"), bad);
        if (!request.contains("curve")) {
            json withDefault = View(asked);
            withDefault.erase("curve");
            json plainRest = plain;
            plainRest.erase("curve");
            EXPECT_EQ(plainRest, withDefault);
        }
    }
}

// The curve over a price: the worked example's best plan changes once, at
// A's price 12,5 (23  37 below, the answer's 32  28 from there on), and
// both lines run straight between the range's ends and that break point.
TEST(ViewJson, CurveOverAPrice) {
    batch::ViewSession session;
    const json view = json::parse(session.Answer(json{
        {"cells", kWorked},
        {"curve", {{"over", "price"}, {"price", 0}, {"shown", true}}},
        {"separator", ","}}.dump()));
    const json& curve = view["curve"];
    EXPECT_EQ(curve["over"], "price");
    EXPECT_EQ(curve["price"], 0);
    EXPECT_EQ(curve["at"], (json{7.5, 12.5, 30}));
    EXPECT_EQ(curve["bests"], (json{635, 750, 1310}));
    EXPECT_EQ(curve["answers"], (json{590, 750, 1310}));
    EXPECT_EQ(curve["same"], (json{false, true, true}));
    EXPECT_TRUE(curve["joined"].get<bool>());
    EXPECT_EQ(curve["priceFrom"], 750);
    EXPECT_EQ(curve["priceTo"], 3000);
    EXPECT_EQ(curve["priceFromText"], "7,5");
    EXPECT_EQ(curve["priceToText"], "30");
    EXPECT_EQ(curve["currentAt"], 15);
    EXPECT_EQ(curve["currentLabel"], "сейчас 15");
    EXPECT_EQ(curve["title"], "Кривая по цене Кухни А от 7,5 до 30, Кухни В по 12,5");
    EXPECT_NE(curve["description"].get<std::string>().find("при 12,5: 23  37 → 32  28"),
              std::string::npos)
        << curve["description"];
    // The entry's choice stays beside it, for when the curve goes back to it.
    EXPECT_EQ(curve["product"], 0);
    EXPECT_EQ(curve["from"], 30);
    EXPECT_EQ(
        view["curveRange"],
        (json{{"from", nullptr}, {"to", nullptr}, {"priceFrom", nullptr}, {"priceTo", nullptr}}));
    EXPECT_TRUE(view["refused"]["curvePriceFrom"].is_null());

    // Pointing tells both plans at the price pointed at, to the cent.
    EXPECT_EQ(session.PriceInfo(10.004),
              "Цена Кухни А = 10\nОтвет программы: 32  28, стоимость 670\nЛучший целый план: "
              "23  37, стоимость 692,5");
    EXPECT_EQ(session.CurveInfo(0), "");
    const json layout = json::parse(session.Layout(R"({"curve": {"width": 600, "height": 200}})"));
    ASSERT_TRUE(layout["curve"].is_object());
    EXPECT_TRUE(layout["curve"]["current"].is_object());
    // Its points as a file: the range's ends and the break point.
    const std::string csv = session.Csv(1);
    EXPECT_NE(csv.find("Цена Кухни А"), std::string::npos) << csv;
    EXPECT_NE(csv.find("12,5"), std::string::npos) << csv;

    // Over B's price, in a range typed: 10 to 20 holds no break point.
    const json b =
        View({{"cells", kWorked},
              {"curve", {{"over", "price"}, {"price", 1}, {"priceFrom", " 10"}, {"priceTo", "20"}}},
              {"separator", ","}});
    EXPECT_EQ(b["curve"]["title"], "Кривая по цене Кухни В от 10 до 20, Кухни А по 15");
    EXPECT_EQ(b["curveRange"]["priceFrom"], 1000);
    EXPECT_EQ(b["curveRange"]["priceTo"], 2000);
}

// An end of a price's range that is not a price is refused with the price
// fields' reason, the end accepted last stays, and a copy says so first;
// a curve not over a price leaves every document as it was.
TEST(ViewJson, CurveOverAPriceRefusesBadEnds) {
    const json refused = View(
        {{"cells", kWorked},
         {"curve", {{"over", "price"}, {"price", 0}, {"priceFrom", "1,234"}, {"priceTo", "0"}}},
         {"accepted", {{"curve", {{"priceFrom", 1000}, {"priceTo", 2000}}}}},
         {"separator", ","}});
    EXPECT_EQ(refused["refused"]["curvePriceFrom"], "не больше двух знаков после запятой");
    EXPECT_FALSE(refused["refused"]["curvePriceTo"].is_null());
    EXPECT_EQ(refused["curveRange"]["priceFrom"], 1000);
    EXPECT_EQ(refused["curveRange"]["priceTo"], 2000);
    EXPECT_EQ(refused["curve"]["priceFromText"], "10");
    const std::string note = refused["refusedNote"];
    EXPECT_EQ(note.rfind("Кривая: цена от — не больше двух знаков после запятой; показано от 10 "
                         "до 20.\nКривая: цена до — ",
                         0),
              0u)
        << note;
    EXPECT_EQ(refused["text"].get<std::string>().rfind(note, 0), 0u);
    // Nothing accepted yet: the default range's end.
    const json fresh =
        View({{"cells", kWorked},
              {"curve", {{"over", "price"}, {"priceFrom", "x"}, {"priceTo", "20"}}}});
    EXPECT_TRUE(fresh["curveRange"]["priceFrom"].is_null());
    EXPECT_EQ(fresh["curve"]["priceFrom"], 750);

    // Over an entry, said or not, the document is the one it always was.
    for (const json& curve :
         {json{{"product", 1}, {"department", 2}},
          json{{"over", "entry"}, {"product", 1}, {"department", 2}},
          json{{"over", "entry"}, {"product", 1}, {"department", 2}, {"priceFrom", "x"}}}) {
        batch::ViewSession a, b;
        EXPECT_EQ(
            a.Answer(json{{"cells", kWorked}, {"curve", curve}}.dump()),
            b.Answer(
                json{{"cells", kWorked}, {"curve", {{"product", 1}, {"department", 2}}}}.dump()));
        EXPECT_EQ(a.PriceInfo(15), "");
    }
    const json entry = View({{"cells", kWorked}, {"curve", json::object()}});
    EXPECT_FALSE(entry["refused"].contains("curvePriceFrom"));
    EXPECT_FALSE(entry["curveRange"].contains("priceFrom"));
    EXPECT_FALSE(entry["curve"].contains("over"));
}

// Over a price on grids of every kind (an error's run, no best plan, a
// range of one price, 32-bit entries): the samples run from the range's
// start to its end in order, a price pointed at anywhere tells both plans,
// and the curve is laid out and written as a file.
TEST(ViewJson, CurveOverAPriceOnAnyGrid) {
    SplitMix random(28);
    std::vector<json> grids = {json(std::vector<std::string>(8, "0")),
                               {"61", "85", "32", "0", "60", "51", "0", "37"},
                               {"-5", "85", "32", "0", "60", "51", "0", "37"}};
    for (int n = 0; n < 12; ++n) {
        json cells = json::array();
        for (int i = 0; i < 8; ++i)
            cells.push_back(std::to_string(n % 2 ? static_cast<std::int32_t>(random.Next())
                                                 : random.Between(0, 120)));
        grids.push_back(cells);
    }
    for (std::size_t g = 0; g < grids.size(); ++g) {
        const json range =
            g % 3 == 0 ? json{{"priceFrom", "20"}, {"priceTo", "20"}} : json::object();
        json curve = {{"over", "price"}, {"price", g % 2}};
        curve.update(range);
        SCOPED_TRACE(grids[g].dump() + " " + curve.dump());
        batch::ViewSession session;
        const json view =
            json::parse(session.Answer(json{{"cells", grids[g]}, {"curve", curve}}.dump()));
        ASSERT_FALSE(view.contains("failure")) << view["failure"];
        const json& c = view["curve"];
        ASSERT_TRUE(c.is_object());
        const std::vector<double> at = c["at"];
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at.front(), c["priceFrom"].get<double>() / 100);
        EXPECT_EQ(at.back(), c["priceTo"].get<double>() / 100);
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
        EXPECT_EQ(c["answers"].size(), at.size());
        EXPECT_EQ(c["bests"].size(), at.size());
        for (const double price : {at.front(), (at.front() + at.back()) / 2, at.back() + 1})
            EXPECT_NE(session.PriceInfo(price).find("\n"), std::string::npos) << price;
        EXPECT_TRUE(
            json::parse(session.Layout(R"({"curve": {"width": 600, "height": 200}})"))["curve"]
                .is_object());
        EXPECT_FALSE(session.Csv(1).empty());
    }
}

// "7393649297.5" -> 739364929750.
std::int64_t CentsOf(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string fraction = point == std::string::npos ? "00" : text.substr(point + 1) + "0";
    return std::stoll(text.substr(0, point)) * 100 + std::stoll(fraction.substr(0, 2));
}

// Entries of every size (0, small, near 2^31, a few negative) at prices
// anywhere in their range: the headline names the best whole plan and value
// that --explain gives, and every amount in it is positive and adds up.
TEST(ViewJson, HeadlineNamesTheBestPlanOnRandomGrids) {
    SplitMix random(25);
    const auto entry = [&random]() -> std::string {
        switch (random.Between(0, 9)) {
            case 0:
                return "0";
            case 1:
                return std::to_string(-random.Between(1, 100));
            case 2:
            case 3:
                return std::to_string(2147483647 - random.Between(0, 1000));
            case 4:
                return std::to_string(random.Next() % 2147483648u);
            default:
                return std::to_string(random.Between(1, 150));
        }
    };
    const auto price = [&random]() -> std::int64_t {
        return random.Coin() ? random.Between(1, 100'000'000) : random.Between(1, 4) * 500;
    };
    const auto plain = [](std::string text) {  // the thin spaces of grouping dropped
        for (std::size_t at; (at = text.find("\u2009")) != std::string::npos;) text.erase(at, 3);
        return text;
    };
    const std::regex amounts("дал бы ([0-9.]+), на ([0-9.]+) (меньше|больше)");
    int optimal = 0;
    for (int n = 0; n < 400; ++n) {
        std::vector<std::string> cells(8);
        for (std::string& cell : cells) cell = entry();
        const exact::Prices prices{price(), price()};
        const std::string a = exact::FormatCents(prices.centsA, ".");
        const std::string b = exact::FormatCents(prices.centsB, ".");
        std::string line;
        for (const std::string& cell : cells) line += (line.empty() ? "" : "\t") + cell;
        SCOPED_TRACE(line + " at " + a + " and " + b);
        const json view = View({{"cells", cells}, {"prices", {{"a", a}, {"b", b}}}});
        const json explained =
            json::parse(batch::ExplainCase(line, {prices, exact::kDefaultExpandPercent}).value());
        const std::string headline = plain(view["report"]["headline"]);
        EXPECT_FALSE(std::regex_search(headline, std::regex("-[0-9]"))) << headline;
        const json& best = explained["best_whole_plan"];
        if (best["status"] != "optimal") continue;
        ++optimal;
        const std::string value = best["value_text"];
        EXPECT_EQ(headline.rfind("При ценах " + a + " и " + b + " лучше всего делать " +
                                     std::to_string(best["x"].get<std::int64_t>()) + "  " +
                                     std::to_string(best["y"].get<std::int64_t>()) +
                                     ": стоимость " + value + ".",
                                 0),
                  0u)
            << headline;
        std::smatch match;
        if (std::regex_search(headline, match, amounts)) {
            // The answer's value and the difference add up to the best value.
            const std::int64_t sign = match[3] == "меньше" ? 1 : -1;
            EXPECT_EQ(CentsOf(match[1]) + sign * CentsOf(match[2]), CentsOf(value)) << headline;
        }
    }
    EXPECT_GT(optimal, 100);
}

}  // namespace
