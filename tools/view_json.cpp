#include "tools/view_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "analysis/numbers.h"
#include "analysis/palette.h"
#include "analysis/view.h"
#include "analysis/wording.h"
#include "plan/run.h"

namespace batch {

namespace {

using json = nlohmann::ordered_json;
namespace words = analysis::words;

json Point(const analysis::WorldPoint& p) {
    return {p.x, p.y};
}

json Points(const std::vector<analysis::WorldPoint>& points) {
    json list = json::array();
    for (const analysis::WorldPoint& p : points) list.push_back(Point(p));
    return list;
}

json Rect(const analysis::WorldRect& r) {
    return {{"left", r.left}, {"right", r.right}, {"bottom", r.bottom}, {"top", r.top}};
}

json Mark(const std::optional<analysis::Mark>& mark) {
    if (!mark) return nullptr;
    return {{"at", Point(mark->at)}, {"inside", mark->inside}};
}

json Segment(const std::optional<analysis::WorldSegment>& segment) {
    if (!segment) return nullptr;
    return {{"from", Point(segment->from)}, {"to", Point(segment->to)}};
}

json Colour(const analysis::palette::Colour& c) {
    return {c.red, c.green, c.blue, c.alpha};
}

const char* SymbolName(analysis::LegendSymbol symbol) {
    using S = analysis::LegendSymbol;
    switch (symbol) {
        case S::kHeading:
            return "heading";
        case S::kDepartmentLine:
            return "department";
        case S::kIdleDepartment:
            return "idle-department";
        case S::kRegion:
            return "region";
        case S::kHull:
            return "hull";
        case S::kWholePlans:
            return "whole-plans";
        case S::kCorner:
            return "corner";
        case S::kKept:
            return "kept";
        case S::kDropped:
            return "dropped";
        case S::kAnswer:
            return "answer";
        case S::kBest:
            return "best";
        case S::kValueLine:
            return "value-line";
        case S::kFractional:
            return "fractional";
        case S::kOutside:
            return "outside";
    }
    return "";
}

const char* OutcomeName(analysis::CandidateRow::Outcome outcome) {
    using O = analysis::CandidateRow::Outcome;
    switch (outcome) {
        case O::kKept:
            return "kept";
        case O::kDropped:
            return "dropped";
        case O::kFailed:
            return "failed";
        case O::kNotReached:
            return "not-reached";
    }
    return "";
}

json Ticks(double low, double high, int most, std::string_view separator) {
    json ticks = json::array();
    const analysis::TickStep step = analysis::ChooseTickStep(high - low, most);
    for (const analysis::Tick& tick : analysis::TicksBetween(low, high, step, separator))
        ticks.push_back({{"value", tick.value}, {"label", tick.label}});
    return ticks;
}

json Report(const analysis::Report& report) {
    json rows = json::array();
    for (const analysis::CandidateRow& row : report.rows)
        rows.push_back({{"cells", row.cells},
                        {"cornerRounded", row.cornerRounded},
                        {"chosen", row.chosen},
                        {"outcome", OutcomeName(row.outcome)}});
    return {{"badEntry", report.badEntry},       {"badEntryText", report.badEntryText},
            {"badCellText", report.badCellText}, {"headline", report.headline},
            {"pricesLine", report.pricesLine},   {"entriesLine", report.entriesLine},
            {"answerLine", report.answerLine},   {"bestLine", report.bestLine},
            {"comparison", report.comparison},   {"stopLine", report.stopLine},
            {"headers", report.headers},         {"rows", rows}};
}

json Chart(const analysis::ChartModel& chart, std::string_view separator) {
    json lines = json::array();
    for (const analysis::LimitLine& line : chart.lines)
        lines.push_back({{"department", static_cast<int>(line.department)},
                         {"name", words::DepartmentName(line.department)},
                         {"entryA", line.entryA},
                         {"entryB", line.entryB},
                         {"idle", line.idle},
                         {"visible", Segment(line.visible)},
                         {"endedRun", line.endedRun}});
    json candidates = json::array();
    for (const analysis::CandidateMarks& marks : chart.candidates)
        candidates.push_back({{"k", marks.k},
                              {"corner", Mark(marks.corner)},
                              {"whole", Mark(marks.whole)},
                              {"kept", marks.kept},
                              {"cornerInfo", marks.cornerInfo}});
    json plans = json::array();
    for (const analysis::PlanPoint& p : chart.plans)
        plans.push_back({{"at", Point(p.at.at)},
                         {"inside", p.at.inside},
                         {"candidates", p.candidates},
                         {"label", p.label},
                         {"kept", p.kept},
                         {"info", p.info}});
    json legend = json::array();
    for (const analysis::LegendEntry& e : chart.legend)
        legend.push_back({{"symbol", SymbolName(e.symbol)},
                          {"text", e.text},
                          {"department", static_cast<int>(e.department)},
                          {"thick", e.thick}});
    const analysis::WorldRect& v = chart.view;
    return {{"view", Rect(v)},
            {"ticks",
             {{"x", Ticks(v.left, v.right, 8, separator)},
              {"y", Ticks(v.bottom, v.top, 6, separator)}}},
            {"lines", lines},
            {"region", Points(chart.region)},
            {"regionUnboundedA", chart.regionUnboundedA},
            {"regionUnboundedB", chart.regionUnboundedB},
            {"wholePlans", Points(chart.wholePlans)},
            {"hull", Points(chart.hull)},
            {"candidates", candidates},
            {"plans", plans},
            {"answer", Mark(chart.answer)},
            {"answerInfo", chart.answerInfo},
            {"best", Mark(chart.best)},
            {"bestInfo", chart.bestInfo},
            {"fractional", Mark(chart.fractional)},
            {"fractionalInfo", chart.fractionalInfo},
            {"valueLine", Segment(chart.valueLine)},
            {"valueLineLabel", chart.valueLineLabel},
            {"notes", chart.notes},
            {"legend", legend}};
}

json Departments(const analysis::DepartmentsTable& table) {
    json rows = json::array();
    for (const analysis::DepartmentRow& row : table.rows)
        rows.push_back({{"department", static_cast<int>(row.department)},
                        {"cells", row.cells},
                        {"exact", row.exact},
                        {"idle", row.idle},
                        {"limitsBest", row.limitsBest},
                        {"bottleneck", row.bottleneck}});
    return {{"title", table.title},
            {"headers", table.headers},
            {"rows", rows},
            {"unavailable", table.unavailable},
            {"note", table.note}};
}

json Curve(const analysis::View& view, std::string_view separator) {
    const analysis::CurveModel& c = view.curveModel;
    const analysis::SweepRequest& request = view.curve.request;
    json samples = json::array();
    for (const analysis::CurveSample& s : c.samples)
        samples.push_back({{"entry", s.entry},
                           {"answer", s.answerValue ? json(*s.answerValue) : json()},
                           {"best", s.bestValue ? json(*s.bestValue) : json()},
                           {"same", s.same},
                           {"info", s.info}});
    json gaps = json::array();
    for (const analysis::CurveGap& g : c.gaps)
        gaps.push_back({{"from", g.from}, {"to", g.to}, {"name", g.name}});
    const auto [defaultFrom, defaultTo] = analysis::DefaultCurveRange(c.current);
    return {{"product", static_cast<int>(request.product)},
            {"department", static_cast<int>(request.department)},
            {"from", request.from},
            {"to", request.to},
            {"defaultFrom", defaultFrom},
            {"defaultTo", defaultTo},
            {"title", c.title},
            {"xTitle", c.xTitle},
            {"yTitle", c.yTitle},
            {"view", Rect(c.view)},
            {"ticks",
             {{"x", Ticks(c.view.left, c.view.right, 8, separator)},
              {"y", Ticks(c.view.bottom, c.view.top, 5, separator)}}},
            {"samples", samples},
            {"gaps", gaps},
            {"current", c.current},
            {"currentLabel", c.currentLabel},
            {"answerLegend", c.answerLegend},
            {"bestLegend", c.bestLegend},
            {"description", c.description}};
}

// The words a front end needs besides those of the view: captions, names,
// the legend of the curve.
json Words() {
    json products = json::array();
    for (const exact::Product p : exact::kAllProducts) products.push_back(words::ProductName(p));
    json departments = json::array();
    for (const exact::Department d : exact::kAllDepartments)
        departments.push_back(words::DepartmentName(d));
    json entries = json::array();
    for (const exact::Product p : exact::kAllProducts)
        for (const exact::Department d : exact::kAllDepartments)
            entries.push_back(words::EntryName(p, d));
    const auto plain = [](std::string_view caption) { return words::MnemonicFree(caption); };
    return {{"title", words::kTitle},
            {"products", products},
            {"departments", departments},
            {"entries", entries},
            {"summaryName", words::kSummaryName},
            {"chartName", words::kChartName},
            {"candidatesName", words::kCandidatesName},
            {"chartTab", plain(words::kChartTab)},
            {"curveTab", plain(words::kCurveTab)},
            {"expansionTab", plain(words::kExpansionTab)},
            {"copyText", plain(words::kCopyText)},
            {"priceA", plain(words::PriceCaption(exact::Product::kA))},
            {"priceB", plain(words::PriceCaption(exact::Product::kB))},
            {"programPrices", plain(words::kProgramPrices)},
            {"programPricesName", words::kProgramPricesName},
            {"stabilityName", words::kStabilityName},
            {"expandCaption", plain(words::kExpansionPercentCaption)},
            {"expandName", words::kExpansionPercentName},
            {"curveEntry", plain(words::kCurveEntryCaption)},
            {"curveFrom", plain(words::kCurveFromCaption)},
            {"curveTo", plain(words::kCurveToCaption)},
            {"curveDefault", plain(words::kCurveDefault)},
            {"curveChartName", words::kCurveChartName},
            {"axisA", words::kAxisA},
            {"axisB", words::kAxisB},
            {"answerMark", words::kAnswerMark},
            {"answerIsBestMark", words::kAnswerIsBestMark},
            {"bestMark", words::kBestMark}};
}

json Palette() {
    namespace p = analysis::palette;
    json departments = json::array();
    for (const p::Colour& c : p::kDepartments) departments.push_back(Colour(c));
    return {{"departments", departments},
            {"text", Colour(p::kText)},
            {"muted", Colour(p::kMuted)},
            {"background", Colour(p::kBackground)},
            {"grid", Colour(p::kGrid)},
            {"axis", Colour(p::kAxis)},
            {"warning", Colour(p::kWarning)},
            {"region", Colour(p::kRegion)},
            {"hullFill", Colour(p::kHullFill)},
            {"hullOutline", Colour(p::kHullOutline)},
            {"wholePlanDot", Colour(p::kWholePlanDot)},
            {"corner", Colour(p::kCorner)},
            {"kept", Colour(p::kKept)},
            {"dropped", Colour(p::kDropped)},
            {"valueLine", Colour(p::kValueLine)},
            {"answer", Colour(p::kAnswer)},
            {"best", Colour(p::kBest)},
            {"bestCurve", Colour(p::kBestCurve)},
            {"errorStretch", Colour(p::kErrorStretch)},
            {"errorText", Colour(p::kErrorText)},
            {"verdictKept", Colour(p::kVerdictKept)},
            {"verdictDropped", Colour(p::kVerdictDropped)},
            {"verdictNone", Colour(p::kVerdictNone)}};
}

std::optional<std::int32_t> ReadPercent(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < exact::kMinExpandPercent || value > exact::kMaxExpandPercent) return std::nullopt;
    return value;
}

std::string Build(const json& request) {
    const std::string separator = request.value("separator", std::string("."));
    std::array<std::string, 8> cells;
    const json& given = request.at("cells");
    if (!given.is_array() || given.size() != cells.size()) throw std::invalid_argument("cells");
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = given[i].get<std::string>();

    // The prices and the percentage: as typed when valid, else the last
    // accepted ones, with the reason for the refusal.
    analysis::Settings settings;
    const json accepted = request.value("accepted", json::object());
    if (accepted.contains("prices")) {
        settings.prices.centsA = accepted["prices"].value("a", exact::kLegacyPrices.centsA);
        settings.prices.centsB = accepted["prices"].value("b", exact::kLegacyPrices.centsB);
    }
    settings.expandPercent = accepted.value("expand", exact::kDefaultExpandPercent);
    json refused = {{"a", nullptr}, {"b", nullptr}, {"expand", nullptr}};
    const json prices = request.value("prices", json::object());
    for (const auto& [key, product] :
         {std::pair{"a", exact::Product::kA}, std::pair{"b", exact::Product::kB}}) {
        if (!prices.contains(key)) continue;
        std::int64_t cents = 0;
        const exact::PriceError error = exact::ParsePrice(prices[key].get<std::string>(), &cents);
        if (error != exact::PriceError::kNone)
            refused[key] = words::PriceErrorText(error);
        else
            (product == exact::Product::kA ? settings.prices.centsA : settings.prices.centsB) =
                cents;
    }
    if (request.contains("expand")) {
        if (const auto percent = ReadPercent(request["expand"].get<std::string>()))
            settings.expandPercent = *percent;
        else
            refused["expand"] = words::ExpandRefused();
    }
    const json curve = request.value("curve", json::object());
    settings.curve.product = static_cast<exact::Product>(curve.value("product", 0) & 1);
    settings.curve.department = static_cast<exact::Department>(curve.value("department", 0) & 3);
    if (curve.contains("from") && curve["from"].is_number_integer())
        settings.curve.from = curve["from"].get<std::int32_t>();
    if (curve.contains("to") && curve["to"].is_number_integer())
        settings.curve.to = curve["to"].get<std::int32_t>();

    const analysis::View view = analysis::MakeView(plan::ReaderOf(cells), settings, separator);
    const analysis::ExplainedRun& run = view.analysis.run;
    json out;
    out["answer"] = {
        {"kind",
         run.answerKind == analysis::ExplainedRun::AnswerKind::kError ? "error" : "message"},
        {"text", run.answer}};
    out["prices"] = {{"a", settings.prices.centsA},
                     {"b", settings.prices.centsB},
                     {"aText", analysis::Money(settings.prices.centsA, separator)},
                     {"bText", analysis::Money(settings.prices.centsB, separator)}};
    out["expand"] = settings.expandPercent;
    out["refused"] = refused;
    out["shownAt"] = refused["a"].is_null() && refused["b"].is_null()
                         ? json()
                         : json(words::ShownAtPrices(words::PricePair(
                               analysis::Money(settings.prices.centsA, separator),
                               analysis::Money(settings.prices.centsB, separator))));
    out["report"] = Report(view.report);
    out["chart"] = view.chart ? Chart(*view.chart, separator) : json();
    out["chartDescription"] = view.chartDescription;
    out["stability"] = {{"sentence", view.stability.sentence}, {"exact", view.stability.exact}};
    out["departments"] = Departments(view.departments);
    out["curve"] = view.report.badEntry ? json() : Curve(view, separator);
    out["text"] = analysis::ViewAsText(view);
    out["words"] = Words();
    out["palette"] = Palette();
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string ViewJson(std::string_view request) {
    try {
        return Build(json::parse(request));
    } catch (const std::exception& error) {
        return json{{"failure", error.what()}}.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace batch
