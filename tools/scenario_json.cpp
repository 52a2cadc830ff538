/*
 * Converts a scenario between its file text and the JSON shape the page uses. Reading parses the
 * file and lays its values out as JSON, or gives the refusal instead. Writing goes through
 * FromRequest, which builds a checked scenario and throws at a member it cannot take;
 * ScenarioWriteJson turns that exception into a failure object. Nothing is kept between calls.
 */
#include "tools/scenario_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "analysis/departments.h"
#include "analysis/scenario.h"
#include "analysis/wording.h"

namespace batch {

namespace {

using json = nlohmann::json;

// Bytes that are not valid UTF-8 are replaced; the library's default would throw, and
// ScenarioReadJson has no catch around its dumps.
std::string Dump(const json& document) {
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

json CurveEnd(const std::optional<std::int32_t>& end) {
    return end ? json(std::to_string(*end)) : json(nullptr);
}

// A text field's value given as a text or as a number: the text as it would
// be typed.
std::string AsTyped(const json& value) {
    // The text "25" and the number 25 both give "25", so the same parser checks both. A number
    // with a fraction, a boolean or null throws.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    throw std::invalid_argument("not a text");
}

std::optional<std::int32_t> CurveEndOf(const json& curve, const char* key) {
    const auto it = curve.find(key);
    // An empty result stands for a missing or null end alone. An end that does not parse throws,
    // so the caller cannot mistake a bad end for one left out.
    if (it == curve.end() || it->is_null()) return std::nullopt;
    const auto bound = analysis::ParseCurveBound(AsTyped(*it));
    if (!bound)
        throw std::invalid_argument(analysis::words::RefusedField(
            key == std::string_view("from") ? analysis::words::kCurveFromName
                                            : analysis::words::kCurveToName,
            analysis::words::CurveBoundRefused(), ""));
    return bound;
}

// The price is parsed only to check it: the text goes back as it was given, so "11,40" keeps its
// comma. The fallback covers an absent key; a price that is not a JSON text throws.
std::string PriceOf(const json& prices, exact::Product product, std::string fallback) {
    const char* key = product == exact::Product::kA ? "a" : "b";
    const auto it = prices.find(key);
    if (it == prices.end()) return fallback;
    std::string text = it->get<std::string>();
    std::int64_t cents = 0;
    const exact::PriceError error = exact::ParsePrice(text, &cents);
    if (error != exact::PriceError::kNone)
        throw std::invalid_argument(analysis::words::RefusedField(
            analysis::words::PriceName(product), analysis::words::PriceErrorText(error), ""));
    return text;
}

// An end of a curve over a price, as typed: refused as the price fields are.
std::optional<std::int64_t> PriceEndOf(const json& curve, const char* key) {
    const auto it = curve.find(key);
    if (it == curve.end() || it->is_null()) return std::nullopt;
    // Unlike a price, an end of the range is kept in cents and may have spaces around it. It must
    // be a text: a JSON number throws here.
    std::int64_t cents = 0;
    const exact::PriceError error =
        exact::ParsePrice(analysis::TrimSpaces(it->get<std::string>()), &cents);
    if (error != exact::PriceError::kNone)
        throw std::invalid_argument(analysis::words::RefusedField(
            key == std::string_view("priceFrom") ? analysis::words::kCurvePriceFromName
                                                 : analysis::words::kCurvePriceToName,
            analysis::words::PriceErrorText(error), ""));
    return cents;
}

// Members left out keep what a new Scenario holds; the cells alone are required.
analysis::Scenario FromRequest(const json& request) {
    analysis::Scenario scenario;
    scenario.name = request.value("name", std::string());
    scenario.note = request.value("note", std::string());
    const json& cells = request.at("cells");
    // The count is checked first because indexing a constant JSON array past its end is undefined.
    if (!cells.is_array() || cells.size() != scenario.cells.size())
        throw std::invalid_argument("cells: eight texts");
    for (std::size_t i = 0; i < scenario.cells.size(); ++i)
        scenario.cells[i] = cells[i].get<std::string>();
    if (const auto prices = request.find("prices"); prices != request.end()) {
        scenario.priceA = PriceOf(*prices, exact::Product::kA, scenario.priceA);
        scenario.priceB = PriceOf(*prices, exact::Product::kB, scenario.priceB);
    }
    if (const auto expand = request.find("expand"); expand != request.end()) {
        const auto percent = analysis::ParseExpandPercent(AsTyped(*expand));
        if (!percent)
            throw std::invalid_argument(analysis::words::RefusedField(
                analysis::words::kExpansionPercentName, analysis::words::ExpandRefused(), ""));
        scenario.expandPercent = *percent;
    }
    if (const auto curve = request.find("curve"); curve != request.end() && !curve->is_null()) {
        const int product = curve->value("product", 0);
        const int department = curve->value("department", 0);
        // Both numbers are checked before the casts below, which would accept any value and carry
        // it on as a product or department.
        if (product < 0 || product >= exact::kProducts || department < 0 ||
            department >= exact::kDepartments)
            throw std::invalid_argument("curve: product 0..1, department 0..3");
        scenario.curve.product = static_cast<exact::Product>(product);
        scenario.curve.department = static_cast<exact::Department>(department);
        scenario.curve.from = CurveEndOf(*curve, "from");
        scenario.curve.to = CurveEndOf(*curve, "to");
        // A range half typed is no range: the curve then follows the entry,
        // as the window's does.
        if (!scenario.curve.from || !scenario.curve.to)
            scenario.curve.from = scenario.curve.to = {};
        // Without "over" the curve is over an entry, and price ends in the request are neither
        // read nor checked. Over a price, 1 selects B, and another number or no "price" selects A.
        if (curve->value("over", std::string("entry")) == "price") {
            scenario.curve.over = analysis::CurveOver::kPrice;
            scenario.curve.priceProduct =
                curve->value("price", 0) == 1 ? exact::Product::kB : exact::Product::kA;
            scenario.curve.priceFrom = PriceEndOf(*curve, "priceFrom");
            scenario.curve.priceTo = PriceEndOf(*curve, "priceTo");
            // As with the entry's range, one end alone is dropped: "priceFrom" of "6,25" with a
            // null "priceTo" leaves both empty.
            if (!scenario.curve.priceFrom || !scenario.curve.priceTo)
                scenario.curve.priceFrom = scenario.curve.priceTo = {};
        }
    }
    return scenario;
}

}  // namespace

std::string ScenarioReadJson(std::string_view text, std::string_view fileName,
                             std::string_view separator) {
    const analysis::ScenarioRead read = analysis::ReadScenario(text, fileName);
    if (!read.scenario) return Dump(json{{"refused", read.refusal}});
    const analysis::Scenario& s = *read.scenario;
    json document;
    document["name"] = s.name;
    document["note"] = s.note;
    document["cells"] = s.cells;
    document["prices"] = {{"a", s.priceA}, {"b", s.priceB}};
    // The percent goes out as text, the form the page's field holds, and AsTyped takes it back
    // when the scenario is written.
    document["expand"] = std::to_string(s.expandPercent);
    document["curve"] = {{"product", exact::Index(s.curve.product)},
                         {"department", exact::Index(s.curve.department)},
                         {"from", CurveEnd(s.curve.from)},
                         {"to", CurveEnd(s.curve.to)}};
    // Only a curve over a price says so, as in the file.
    if (s.curve.over == analysis::CurveOver::kPrice) {
        json& curve = document["curve"];
        const auto end = [separator](const std::optional<std::int64_t>& cents) {
            return cents ? json(exact::FormatCents(*cents, separator)) : json(nullptr);
        };
        curve["over"] = "price";
        curve["price"] = exact::Index(s.curve.priceProduct);
        curve["priceFrom"] = end(s.curve.priceFrom);
        curve["priceTo"] = end(s.curve.priceTo);
    }
    return Dump(document);
}

std::string ScenarioWriteJson(std::string_view request) {
    try {
        // Parse errors and wrong JSON types derive from std::exception as well, so they end in the
        // same failure object. Success gives the file's text itself, not an answer wrapped in
        // JSON.
        return analysis::WriteScenario(FromRequest(json::parse(request)));
    } catch (const std::exception& error) {
        return Dump(json{{"failure", error.what()}});
    }
}

}  // namespace batch
