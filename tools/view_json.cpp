/*
 * Turns a page's request into an analysis and writes the result as one JSON text. Read merges what
 * was typed with what was accepted last, a view is made from these settings, and Write sets it out
 * together with the accepted values for the next request. A session keeps the latest view, the
 * pinned one and their comparison; layouts, CSV and pointer texts draw on them, so they need a
 * successful Answer first. Refused fields are reported inside the document, while a malformed
 * request gives a failure object in its place.
 */
#include "tools/view_json.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "analysis/csv.h"
#include "analysis/curve_model.h"
#include "analysis/numbers.h"
#include "analysis/palette.h"
#include "analysis/placement.h"
#include "analysis/view.h"
#include "analysis/wording.h"
#include "plan/run.h"
#include "tools/chart_json.h"
#include "tools/compare_json.h"
#include "tools/json_writer.h"

namespace batch {

namespace {

namespace words = analysis::words;

// The document is written straight into its text with the writer of
// --explain: the curve alone has a thousand samples, and a library document
// built and freed for each key cost more than the analysis itself.

void Points(Writer& w, const std::vector<analysis::WorldPoint>& points) {
    // An empty list is written as [], not null, so a reader can loop over it without a test.
    w.Open('[');
    for (const analysis::WorldPoint& p : points) Point(w, p);
    w.Close(']');
}

void Rect(Writer& w, const analysis::WorldRect& r) {
    w.Open('{');
    w.Key("left").Double(r.left);
    w.Key("right").Double(r.right);
    w.Key("bottom").Double(r.bottom);
    w.Key("top").Double(r.top);
    w.Close('}');
}

void Mark(Writer& w, const std::optional<analysis::Mark>& mark) {
    // Callers have already written the key, so an absent mark still has to write a value: leaving
    // it out would break the JSON. Segment keeps the same rule.
    if (!mark) return w.Null();
    w.Open('{');
    Point(w.Key("at"), mark->at);
    w.Key("inside").Bool(mark->inside);
    w.Close('}');
}

void Segment(Writer& w, const std::optional<analysis::WorldSegment>& segment) {
    if (!segment) return w.Null();
    w.Open('{');
    Point(w.Key("from"), segment->from);
    Point(w.Key("to"), segment->to);
    w.Close('}');
}

std::string_view SymbolName(analysis::LegendSymbol symbol) {
    using S = analysis::LegendSymbol;
    // These names are what the page receives, so renaming one changes the document's format. The
    // switch has no default, which lets a compiler warn when a symbol is added without a name; the
    // empty text after it covers values outside the enumeration.
    switch (symbol) {
        case S::kHeading:
            return "heading";
        case S::kDepartmentLine:
            return "department";
        case S::kIdleDepartment:
            return "idle-department";
        case S::kRegion:
            return "region";
        case S::kBoundLine:
            return "bound-line";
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
        case S::kAnswerCurve:
            return "answer-curve";
        case S::kBestCurve:
            return "best-curve";
    }
    return "";
}

std::string_view OutcomeName(analysis::CandidateRow::Outcome outcome) {
    using O = analysis::CandidateRow::Outcome;
    // Built like SymbolName: the names are part of the document, and a new outcome needs its own
    // case here, or its rows would carry an empty text.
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

// The chart's legend and the curve's, from the one kind of table.
void Legend(Writer& w, const std::vector<analysis::LegendEntry>& legend) {
    w.Open('[');
    for (const analysis::LegendEntry& e : legend) {
        w.Open('{');
        w.Key("symbol").Text(SymbolName(e.symbol));
        w.Key("text").Text(e.text);
        w.Key("department").Int(static_cast<int>(e.department));
        w.Key("thick").Bool(e.thick);
        w.Close('}');
    }
    w.Close(']');
}

void Report(Writer& w, const analysis::Report& report) {
    w.Open('{');
    // The flag and texts for a bad entry stand beside the ordinary lines, and all members are
    // written in either case. A reader decides by badEntry, not by which members are present.
    w.Key("badEntry").Bool(report.badEntry);
    w.Key("badEntryText").Text(report.badEntryText);
    w.Key("badCellText").Text(report.badCellText);
    w.Key("title").Text(report.title);
    w.Key("note").Text(report.note);
    w.Key("headline").Text(report.headline);
    w.Key("pricesLine").Text(report.pricesLine);
    w.Key("entriesLine").Text(report.entriesLine);
    w.Key("answerLine").Text(report.answerLine);
    w.Key("bestLine").Text(report.bestLine);
    w.Key("comparison").Text(report.comparison);
    w.Key("stopLine").Text(report.stopLine);
    w.Key("candidatesTitle").Text(report.candidatesTitle);
    Texts(w.Key("headers"), report.headers);
    w.Key("rows").Open('[');
    for (const analysis::CandidateRow& row : report.rows) {
        w.Open('{');
        Texts(w.Key("cells"), row.cells);
        w.Key("cornerRounded").Text(row.cornerRounded);
        w.Key("chosen").Bool(row.chosen);
        w.Key("outcome").Text(OutcomeName(row.outcome));
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
}

void Chart(Writer& w, const analysis::ChartModel& chart) {
    w.Open('{');
    w.Key("title").Text(chart.title);
    const analysis::WorldRect& v = chart.view;
    Rect(w.Key("view"), v);
    w.Key("lines").Open('[');
    for (const analysis::LimitLine& line : chart.lines) {
        w.Open('{');
        w.Key("department").Int(static_cast<int>(line.department));
        w.Key("name").Text(words::DepartmentName(line.department));
        w.Key("entryA").Int(line.entryA);
        w.Key("entryB").Int(line.entryB);
        w.Key("idle").Bool(line.idle);
        // A line with no visible part stays in the list with null here, so its name, entries and
        // idle flag still reach the page.
        Segment(w.Key("visible"), line.visible);
        w.Key("endedRun").Bool(line.endedRun);
        w.Close('}');
    }
    w.Close(']');
    w.Key("boundLines").Open('[');
    for (const analysis::BoundLine& line : chart.boundLines) {
        w.Open('{');
        w.Key("product").Int(static_cast<int>(line.product));
        w.Key("least").Bool(line.least);
        w.Key("quantity").Int(line.quantity);
        w.Key("label").Text(line.label);
        Segment(w.Key("visible"), line.visible);
        w.Close('}');
    }
    w.Close(']');
    Points(w.Key("region"), chart.region);
    w.Key("regionUnboundedA").Bool(chart.regionUnboundedA);
    w.Key("regionUnboundedB").Bool(chart.regionUnboundedB);
    Points(w.Key("wholePlans"), chart.wholePlans);
    Points(w.Key("hull"), chart.hull);
    w.Key("candidates").Open('[');
    for (const analysis::CandidateMarks& marks : chart.candidates) {
        w.Open('{');
        w.Key("k").Int(marks.k);
        Mark(w.Key("corner"), marks.corner);
        Mark(w.Key("whole"), marks.whole);
        w.Key("kept").Bool(marks.kept);
        w.Key("cornerInfo").Text(marks.cornerInfo);
        w.Close('}');
    }
    w.Close(']');
    w.Key("plans").Open('[');
    for (const analysis::PlanPoint& p : chart.plans) {
        w.Open('{');
        // p.at holds both the point and its inside flag. They are written as two members of the
        // plan itself, unlike the candidates' marks, which are nested objects made by Mark.
        Point(w.Key("at"), p.at.at);
        w.Key("inside").Bool(p.at.inside);
        w.Key("candidates").Open('[');
        for (const int k : p.candidates) w.Int(k);
        w.Close(']');
        w.Key("label").Text(p.label);
        w.Key("kept").Bool(p.kept);
        w.Key("info").Text(p.info);
        w.Close('}');
    }
    w.Close(']');
    // The mark may be null, but the texts that belong to it are written regardless. The same holds
    // for the best and fractional marks and for the value line.
    Mark(w.Key("answer"), chart.answer);
    w.Key("answerInfo").Text(chart.answerInfo);
    Mark(w.Key("best"), chart.best);
    w.Key("answerIsBest").Bool(chart.answerIsBest);
    w.Key("bestInfo").Text(chart.bestInfo);
    Mark(w.Key("fractional"), chart.fractional);
    w.Key("fractionalInfo").Text(chart.fractionalInfo);
    Segment(w.Key("valueLine"), chart.valueLine);
    w.Key("valueLineLabel").Text(chart.valueLineLabel);
    Texts(w.Key("notes"), chart.notes);
    Legend(w.Key("legend"), chart.legend);
    w.Close('}');
}

void Departments(Writer& w, const analysis::DepartmentsTable& table) {
    w.Open('{');
    w.Key("title").Text(table.title);
    Texts(w.Key("headers"), table.headers);
    w.Key("rows").Open('[');
    for (const analysis::DepartmentRow& row : table.rows) {
        w.Open('{');
        w.Key("department").Int(static_cast<int>(row.department));
        Texts(w.Key("cells"), row.cells);
        Texts(w.Key("exact"), row.exact);
        w.Key("idle").Bool(row.idle);
        w.Key("limitsBest").Bool(row.limitsBest);
        w.Key("bottleneck").Bool(row.bottleneck);
        w.Close('}');
    }
    w.Close(']');
    w.Key("unavailable").Text(table.unavailable);
    w.Key("note").Text(table.note);
    w.Close('}');
}

// What both curves, over an entry and over a price, write alike.
void CurveTitles(Writer& w, const analysis::CurveModel& c) {
    // Writes members without opening an object: the caller must have one open and close it later.
    // CurveValues, CurveGaps and CurveClosing work the same way, which lets the two kinds of curve
    // put their own members in between.
    w.Key("title").Text(c.title);
    w.Key("xTitle").Text(c.xTitle);
    w.Key("yTitle").Text(c.yTitle);
    Rect(w.Key("view"), c.view);
}

void CurveValues(Writer& w, const analysis::CurveModel& c) {
    // The three columns run over the same samples, so one index means one sample in each of them,
    // and in the "entries" or "at" column the caller writes. A missing value is written as null to
    // hold its place: 5, none, 7 becomes [5,null,7]. Skipping it would shift the later values onto
    // the wrong samples.
    w.Key("answers").Open('[');
    for (const analysis::CurveSample& s : c.samples)
        s.answerValue ? w.Double(*s.answerValue) : w.Null();
    w.Close(']');
    w.Key("bests").Open('[');
    for (const analysis::CurveSample& s : c.samples)
        s.bestValue ? w.Double(*s.bestValue) : w.Null();
    w.Close(']');
    w.Key("same").Open('[');
    for (const analysis::CurveSample& s : c.samples) w.Bool(s.same);
    w.Close(']');
}

void CurveGaps(Writer& w, const analysis::CurveModel& c) {
    w.Key("gaps").Open('[');
    for (const analysis::CurveGap& g : c.gaps) {
        w.Open('{');
        w.Key("from").Double(g.from);
        w.Key("to").Double(g.to);
        w.Key("name").Text(g.name);
        w.Close('}');
    }
    w.Close(']');
}

void CurveClosing(Writer& w, const analysis::CurveModel& c) {
    w.Key("currentLabel").Text(c.currentLabel);
    Legend(w.Key("legend"), c.legend);
    w.Key("description").Text(c.description);
}

// A curve over a price: the entry's choice and range as over an entry (the
// page keeps them while the price's are shown), the price's choice and
// range in cents and as the fields show them, and the samples (the range's
// ends and the break points) by column, both lines straight between them;
// what pointing at a price tells comes on demand (PriceInfo).
void PriceCurve(Writer& w, const analysis::View& view) {
    const analysis::CurveModel& c = view.curveModel;
    const analysis::Curve& curve = view.curve;
    const analysis::PriceCurveRequest& price = curve.priceRequest;
    const analysis::Format& format = view.settings.format;
    // The default range is worked out from the price in force, not from the range asked for, so
    // the page can offer it whatever is shown now.
    const auto [defaultFrom, defaultTo] = analysis::DefaultPriceRange(curve.currentCents);
    w.Open('{');
    w.Key("over").Text("price");
    w.Key("product").Int(static_cast<int>(curve.request.product));
    w.Key("department").Int(static_cast<int>(curve.request.department));
    w.Key("from").Int(curve.request.from);
    w.Key("to").Int(curve.request.to);
    w.Key("price").Int(static_cast<int>(price.product));
    w.Key("priceFrom").Int(price.fromCents);
    w.Key("priceTo").Int(price.toCents);
    // The range goes out twice: in cents for calculation and as text in the request's number
    // format for the fields. Both come from the same two values, so they cannot disagree.
    w.Key("priceFromText").Text(format.Money(price.fromCents));
    w.Key("priceToText").Text(format.Money(price.toCents));
    w.Key("defaultPriceFrom").Int(defaultFrom);
    w.Key("defaultPriceTo").Int(defaultTo);
    CurveTitles(w, c);
    w.Key("at").Open('[');
    // Samples over a price have explicit positions, written as doubles, where a curve over an
    // entry writes whole entries. A reader must take the position from this column and not count
    // steps.
    for (const analysis::CurveSample& s : c.samples) w.Double(s.at);
    w.Close(']');
    CurveValues(w, c);
    w.Key("joined").Bool(c.joined);
    CurveGaps(w, c);
    w.Key("currentAt").Double(c.currentAt);
    CurveClosing(w, c);
    w.Close('}');
}

// The samples by column, not as a thousand objects of the same keys; what
// pointing at one tells comes on demand (CurveInfo).
void Curve(Writer& w, const analysis::View& view) {
    // PriceCurve writes a whole object of its own, so nothing may be written before this branch.
    // "over" appears only in that object; its absence marks a curve over an entry.
    if (view.curve.over == analysis::CurveOver::kPrice) return PriceCurve(w, view);
    const analysis::CurveModel& c = view.curveModel;
    const analysis::SweepRequest& request = view.curve.request;
    // The default range follows the current entry and is written beside the range in use, so the
    // page can go back to it without working it out.
    const auto [defaultFrom, defaultTo] = analysis::DefaultCurveRange(c.current);
    w.Open('{');
    w.Key("product").Int(static_cast<int>(request.product));
    w.Key("department").Int(static_cast<int>(request.department));
    w.Key("from").Int(request.from);
    w.Key("to").Int(request.to);
    w.Key("defaultFrom").Int(defaultFrom);
    w.Key("defaultTo").Int(defaultTo);
    CurveTitles(w, c);
    w.Key("entries").Open('[');
    for (const analysis::CurveSample& s : c.samples) w.Int(s.entry);
    w.Close(']');
    CurveValues(w, c);
    CurveGaps(w, c);
    w.Key("current").Int(c.current);
    CurveClosing(w, c);
    w.Close('}');
}

// The words a front end needs besides those of the view: captions, names.
void Words(Writer& w) {
    // Captions wrapped in `plain` pass through MnemonicFree and the rest are copied as they are. A
    // caption that gains a mnemonic must be wrapped here too.
    const auto plain = [](std::string_view caption) { return words::MnemonicFree(caption); };
    w.Open('{');
    w.Key("title").Text(words::kTitle);
    w.Key("products").Open('[');
    for (const exact::Product p : exact::kAllProducts) w.Text(words::ProductName(p));
    w.Close(']');
    w.Key("departments").Open('[');
    for (const exact::Department d : exact::kAllDepartments) w.Text(words::DepartmentName(d));
    w.Close(']');
    w.Key("entries").Open('[');
    // The product is the outer loop, so the names of one product's departments stand together
    // before those of the next. Swapping the loops would attach the names to other entries.
    for (const exact::Product p : exact::kAllProducts)
        for (const exact::Department d : exact::kAllDepartments) w.Text(words::EntryName(p, d));
    w.Close(']');
    // The texts are owned strings because several of the functions called here return temporaries;
    // views of those would dangle once the table is built. The keys can be views, since they are
    // literals.
    const std::pair<std::string_view, std::string> captions[] = {
        {"summaryName", std::string(words::kSummaryName)},
        {"chartName", std::string(words::kChartName)},
        {"candidatesName", std::string(words::kCandidatesName)},
        {"chartTab", plain(words::kChartTab)},
        {"curveTab", plain(words::kCurveTab)},
        {"expansionTab", plain(words::kExpansionTab)},
        {"copyText", plain(words::kCopyText)},
        {"copied", std::string(words::kCopied)},
        {"openScenario", plain(words::kOpenScenario)},
        {"saveScenario", plain(words::kSaveScenario)},
        {"scenarioOpened", words::ScenarioOpened("")},
        {"scenarioDefaultName", std::string(words::kScenarioDefaultName)},
        {"priceA", plain(words::PriceCaption(exact::Product::kA))},
        {"priceB", plain(words::PriceCaption(exact::Product::kB))},
        {"programPrices", plain(words::kProgramPrices)},
        {"programPricesName", std::string(words::kProgramPricesName)},
        {"stabilityName", std::string(words::kStabilityName)},
        {"expandCaption", plain(words::kExpansionPercentCaption)},
        {"expandName", std::string(words::kExpansionPercentName)},
        {"curveEntry", plain(words::kCurveEntryCaption)},
        {"curveFrom", plain(words::kCurveFromCaption)},
        {"curveTo", plain(words::kCurveToCaption)},
        {"curveDefault", plain(words::kCurveDefault)},
        {"curveEntryName", std::string(words::kCurveEntryName)},
        {"curveOver", plain(words::kCurveOverCaption)},
        {"curveOverName", std::string(words::kCurveOverName)},
        {"curveOverEntry", std::string(words::kCurveOverEntry)},
        {"curveOverPrice", std::string(words::kCurveOverPrice)},
        {"curvePrice", plain(words::kCurvePriceCaption)},
        {"curvePriceName", std::string(words::kCurvePriceName)},
        {"curvePriceFromName", std::string(words::kCurvePriceFromName)},
        {"curvePriceToName", std::string(words::kCurvePriceToName)},
        {"curvePriceDefaultTip", std::string(words::kCurvePriceDefaultTip)},
        {"curveFromName", std::string(words::kCurveFromName)},
        {"curveToName", std::string(words::kCurveToName)},
        {"curveDefaultTip", std::string(words::kCurveDefaultTip)},
        {"priceNameA", words::PriceName(exact::Product::kA)},
        {"priceNameB", words::PriceName(exact::Product::kB)},
        {"badEntryName", std::string(words::kBadEntryName)},
        {"printReport", std::string(words::kPrintReport)},
        {"curveChartName", std::string(words::kCurveChartName)},
        {"axisA", std::string(words::kAxisA)},
        {"axisB", std::string(words::kAxisB)},
        {"answerMark", std::string(words::kAnswerMark)},
        {"answerIsBestMark", std::string(words::kAnswerIsBestMark)},
        {"bestMark", std::string(words::kBestMark)},
        {"errorSign", std::string(words::kErrorSign)},
        {"ordersTitle", std::string(words::kOrdersTitle)},
        {"ordersA", words::OrdersCaption(exact::Product::kA)},
        {"ordersB", words::OrdersCaption(exact::Product::kB)},
        {"orderLeast", words::OrderCaption(true)},
        {"orderGreatest", words::OrderCaption(false)},
        {"minAName", words::OrderFieldName(exact::Product::kA, true)},
        {"maxAName", words::OrderFieldName(exact::Product::kA, false)},
        {"minBName", words::OrderFieldName(exact::Product::kB, true)},
        {"maxBName", words::OrderFieldName(exact::Product::kB, false)},
        {"compare", plain(words::kCompare)},
        {"compareTip", std::string(words::kComparePinTip)},
        {"comparePinFile", plain(words::kComparePinFile)},
        {"compareTitle", std::string(words::kCompareTitle)},
        {"compareEnd", std::string(words::kCompareEnd)},
        {"compareChartName", std::string(words::kCompareChartName)},
        {"departmentsCsv", plain(words::kSaveDepartmentsCsv)},
        {"curveCsv", plain(words::kSaveCurveCsv)},
        {"departmentsFileName", std::string(words::kDepartmentsFileName)},
        {"curveFileName", std::string(words::kCurveFileName)},
    };
    for (const auto& [key, text] : captions) w.Key(key).Text(text);
    w.Close('}');
}

void Palette(Writer& w) {
    namespace p = analysis::palette;
    w.Open('{');
    w.Key("departments").Open('[');
    // Department colours are an array, read by position, while the other colours are members read
    // by name. Changing the order here would recolour the departments without an error.
    for (const p::Colour& c : p::kDepartments) Colour(w, c);
    w.Close(']');
    const std::pair<std::string_view, p::Colour> colours[] = {
        {"text", p::kText},
        {"paper", p::kPaper},
        {"frame", p::kFrame},
        {"labelBackground", p::kLabelBackground},
        {"bestOutline", p::kBestOutline},
        {"bestLabel", p::kBestLabel},
        {"muted", p::kMuted},
        {"background", p::kBackground},
        {"rule", p::kRule},
        {"grid", p::kGrid},
        {"axis", p::kAxis},
        {"warning", p::kWarning},
        {"region", p::kRegion},
        {"hullFill", p::kHullFill},
        {"hullOutline", p::kHullOutline},
        {"wholePlanDot", p::kWholePlanDot},
        {"corner", p::kCorner},
        {"kept", p::kKept},
        {"dropped", p::kDropped},
        {"valueLine", p::kValueLine},
        {"boundLine", p::kBoundLine},
        {"answer", p::kAnswer},
        {"best", p::kBest},
        {"bestCurve", p::kBestCurve},
        {"errorStretch", p::kErrorStretch},
        {"errorText", p::kErrorText},
        {"verdictKept", p::kVerdictKept},
        {"verdictDropped", p::kVerdictDropped},
        {"verdictNone", p::kVerdictNone},
        {"focus", p::kFocus},
        {"selected", p::kSelected},
    };
    for (const auto& [key, colour] : colours) Colour(w.Key(key), colour);
    w.Close('}');
}

// The settings of a request: what was typed where it reads, else what was
// accepted last, and what was refused.
struct Request {
    // The cells stay as typed. Read checks that there are enough of them and that each is a JSON
    // text; whether one is a usable entry is reported later through the view.
    std::array<std::string, plan::kEntries> cells;
    analysis::Settings settings;
    // The request of a scenario pinned as А, to compare with, as its text.
    std::optional<std::string> pinned;
};

// The orders' members in OrderField order, in the request and the document.
constexpr std::array<const char*, analysis::kOrderFields> kOrderKeys = {"minA", "maxA", "minB",
                                                                        "maxB"};

// One end of the curve's range: a number, or a text as typed, read here
// as prices are; a text that is not a whole number of 32 bits is refused
// with its reason and the end accepted last stays. Absent or null: the
// default range's end.
std::optional<std::int32_t> CurveBound(const nlohmann::json& curve, const nlohmann::json& accepted,
                                       const char* key, bool* refused) {
    // Three outcomes are possible: a usable end is returned, an absent or null one gives an empty
    // result, and a refused one sets the flag and falls back on the accepted end. With "abc" typed
    // and 30 accepted, the result is 30 with the flag set, so the curve can still be drawn while
    // the page shows the reason.
    const auto given = curve.find(key);
    if (given == curve.end() || given->is_null()) return std::nullopt;
    if (given->is_number_integer()) return given->get<std::int32_t>();
    if (const auto bound = analysis::ParseCurveBound(given->get<std::string>())) return bound;
    *refused = true;
    // A refused end with nothing accepted before it gives an empty result, the same as a field
    // left blank, but the flag stays set.
    const auto last = accepted.find(key);
    if (last == accepted.end() || last->is_null()) return std::nullopt;
    return last->get<std::int32_t>();
}

// One end of a curve over a price: a text as typed, read as the price
// fields are; a refused one keeps the end accepted last (in cents). Absent
// or null: the default range's end.
std::optional<std::int64_t> PriceBound(const nlohmann::json& curve, const nlohmann::json& accepted,
                                       const char* key, exact::PriceError* refused) {
    const auto given = curve.find(key);
    if (given == curve.end() || given->is_null()) return std::nullopt;
    std::int64_t cents = 0;
    *refused = exact::ParsePrice(analysis::TrimSpaces(given->get<std::string>()), &cents);
    if (*refused == exact::PriceError::kNone) return cents;
    const auto last = accepted.find(key);
    if (last == accepted.end() || last->is_null()) return std::nullopt;
    cents = last->get<std::int64_t>();
    // Accepted ends arrive as cents and do not pass through ParsePrice, so its limits are applied
    // again. Outside them there is no earlier value left to use, and the whole request fails.
    if (cents < exact::kMinPriceCents || cents > exact::kMaxPriceCents)
        throw std::invalid_argument("accepted curve prices");
    return cents;
}

// Accepted values are loaded first and typed ones laid over them, and that order is what makes a
// refusal harmless to the rest. With an accepted price A of 1800 and "abc" typed, centsA stays
// 1800 and refused.priceA holds the reason. Bad typed values are recorded in the settings; a wrong
// JSON type, a wrong count of cells or an accepted value out of range throws, and Answer turns
// that into a failure.
Request Read(std::string_view text) {
    using json = nlohmann::json;
    const json request = json::parse(text);
    Request r;
    analysis::Settings& settings = r.settings;
    settings.format.separator = request.value("separator", std::string("."));
    // An open scenario titles the report.
    settings.scenarioName = request.value("name", std::string());
    settings.scenarioNote = request.value("note", std::string());
    const json& given = request.at("cells");
    // The loop below indexes the array without a check, so its length must match first. A shorter
    // or longer list fails the request; it is not padded or cut.
    if (!given.is_array() || given.size() != r.cells.size()) throw std::invalid_argument("cells");
    for (std::size_t i = 0; i < r.cells.size(); ++i) r.cells[i] = given[i].get<std::string>();

    // A request without "accepted", such as a session's first, gets an empty object here, and the
    // lookups below then fall back on their defaults.
    const json accepted = request.value("accepted", json::object());
    if (accepted.contains("prices")) {
        settings.prices.centsA = accepted["prices"].value("a", analysis::kProgramPrices.centsA);
        settings.prices.centsB = accepted["prices"].value("b", analysis::kProgramPrices.centsB);
        // A typed price out of range can be refused in favour of the accepted one, but nothing
        // stands behind an accepted price. It therefore throws and does not set a refusal.
        for (const std::int64_t cents : {settings.prices.centsA, settings.prices.centsB})
            if (cents < exact::kMinPriceCents || cents > exact::kMaxPriceCents)
                throw std::invalid_argument("accepted prices");
    }
    settings.expandPercent = accepted.value("expand", exact::kDefaultExpandPercent);
    if (!exact::IsChangePercent(settings.expandPercent))
        throw std::invalid_argument("accepted expand");
    // The orders' fields as typed, read together: a refused one keeps the
    // last accepted bounds.
    const json acceptedOrders = accepted.value("orders", json::object());
    for (const analysis::OrderField field : analysis::kAllOrderFields) {
        const auto given = acceptedOrders.find(kOrderKeys[analysis::Index(field)]);
        if (given == acceptedOrders.end() || given->is_null()) continue;
        // The quantity is read in 64 bits so that the range test sees its true size. Read in 32
        // bits, 4294967297 would already have become 1 and would pass.
        const std::int64_t quantity = given->get<std::int64_t>();
        if (quantity < 0 || quantity > exact::kMaxQuantity)
            throw std::invalid_argument("accepted orders");
        analysis::BoundOf(settings.bounds, field) = static_cast<std::int32_t>(quantity);
    }
    if (request.contains("orders")) {
        const json& typed = request["orders"];
        // `views` points into `texts`, so the strings need a home that lasts until ReadOrders
        // returns; value() gives only a temporary. A field left out of "orders" is read as an
        // empty text, not as unchanged.
        std::array<std::string, analysis::kOrderFields> texts;
        std::array<std::string_view, analysis::kOrderFields> views;
        for (const analysis::OrderField field : analysis::kAllOrderFields) {
            const std::size_t i = analysis::Index(field);
            texts[i] = typed.value(kOrderKeys[i], std::string());
            views[i] = texts[i];
        }
        // The bounds passed in are the accepted ones set above, which is why that loop must run
        // first. The four fields go in one call because they are judged together.
        const analysis::OrdersRead read = analysis::ReadOrders(views, settings.bounds);
        settings.bounds = read.bounds;
        settings.refused.orders = read.errors;
    }
    // A missing price is not an error: the accepted one stands and no refusal is set. The two
    // prices are read separately, so a refused A does not hold back a good B.
    const json prices = request.value("prices", json::object());
    if (prices.contains("a")) {
        std::int64_t cents = 0;
        const exact::PriceError error = exact::ParsePrice(prices["a"].get<std::string>(), &cents);
        if (error != exact::PriceError::kNone)
            settings.refused.priceA = error;
        else
            settings.prices.centsA = cents;
    }
    if (prices.contains("b")) {
        std::int64_t cents = 0;
        const exact::PriceError error = exact::ParsePrice(prices["b"].get<std::string>(), &cents);
        if (error != exact::PriceError::kNone)
            settings.refused.priceB = error;
        else
            settings.prices.centsB = cents;
    }
    if (request.contains("expand")) {
        // The percent must come as a text here; a JSON number throws and fails the request. On
        // refusal the accepted percent set above remains.
        if (const auto percent = analysis::ParseExpandPercent(request["expand"].get<std::string>()))
            settings.expandPercent = *percent;
        else
            settings.refused.expand = true;
    }
    // No curve asked, none swept: it is most of a key's work. "shown": false
    // reads the choice (and refuses its range) without sweeping it.
    const json curve = request.value("curve", json::object());
    // No "curve" gives false, {"shown": false} gives false, and a curve without "shown" gives
    // true. The lines below run in all three cases, so the choice and range are kept even when
    // nothing is swept.
    settings.withCurve = request.contains("curve") && curve.value("shown", true);
    // The masks force the numbers into range where FromRequest would throw: product 3 becomes 1
    // and department 5 becomes 1. They fit two products and four departments, and would have to
    // change with those counts.
    settings.curve.product = static_cast<exact::Product>(curve.value("product", 0) & 1);
    settings.curve.department = static_cast<exact::Department>(curve.value("department", 0) & 3);
    const json acceptedCurve = accepted.value("curve", json::object());
    settings.curve.from = CurveBound(curve, acceptedCurve, "from", &settings.refused.curveFrom);
    settings.curve.to = CurveBound(curve, acceptedCurve, "to", &settings.refused.curveTo);
    // Over a price: whose (0 kitchens A, 1 kitchens B) and its range.
    if (curve.value("over", std::string("entry")) == "price") {
        // The price's choice and range are read only for a curve over a price. In other requests
        // they keep their defaults, and price ends left among the curve's members cannot cause a
        // refusal.
        settings.curve.over = analysis::CurveOver::kPrice;
        settings.curve.priceProduct = static_cast<exact::Product>(curve.value("price", 0) & 1);
        settings.curve.priceFrom =
            PriceBound(curve, acceptedCurve, "priceFrom", &settings.refused.curvePriceFrom);
        settings.curve.priceTo =
            PriceBound(curve, acceptedCurve, "priceTo", &settings.refused.curvePriceTo);
    }
    // The library keeps an object's members sorted by key, so dumping the parsed object gives the
    // same text whatever order or spacing the page used. Answer relies on this when it compares
    // the text with the one pinned before. A "compare" that is null or not an object pins nothing.
    if (const auto pinned = request.find("compare"); pinned != request.end() && pinned->is_object())
        r.pinned = pinned->dump();
    return r;
}

// A refusal's reason, or null.
void Reason(Writer& w, bool refused, const std::string& reason) {
    // The reason is built before the call even when nothing was refused, so the wording functions
    // are also called for kNone; their result is then dropped in favour of null.
    if (refused)
        w.Text(reason);
    else
        w.Null();
}

void OptionalInt(Writer& w, const std::optional<std::int32_t>& value) {
    // Null is also what Read takes as unset, so a value written here survives the trip to the page
    // and back as "accepted".
    if (value)
        w.Int(*value);
    else
        w.Null();
}

void OptionalCents(Writer& w, const std::optional<std::int64_t>& cents) {
    if (cents)
        w.Int(*cents);
    else
        w.Null();
}

std::string Write(const analysis::View& view, bool constants,
                  const analysis::Comparison* comparison) {
    // The view's settings already hold the merged result of Read: the values in force, and apart
    // from them the refusals. Prices, percent, orders and the curve's range are written in the
    // units Read expects under "accepted", so a change of form here needs the same change there.
    const analysis::Settings& settings = view.settings;
    const analysis::Format& format = settings.format;
    const analysis::Refusals& refused = settings.refused;
    const analysis::ExplainedRun& run = view.analysis.run;
    std::string out;
    Writer w(out);
    w.Open('{');
    w.Key("answer").Open('{');
    // Anything that is not an error is called "message", so a new kind of answer would fall under
    // that name until it is given its own.
    w.Key("kind").Text(run.answerKind == analysis::ExplainedRun::AnswerKind::kError ? "error"
                                                                                    : "message");
    w.Key("text").Text(run.answer);
    w.Close('}');
    w.Key("prices").Open('{');
    // Cents are for the next request's "accepted" and the texts for display. A price of 1140 goes
    // out as the number 1140 and as money text in the request's format.
    w.Key("a").Int(settings.prices.centsA);
    w.Key("b").Int(settings.prices.centsB);
    w.Key("aText").Text(format.Money(settings.prices.centsA));
    w.Key("bText").Text(format.Money(settings.prices.centsB));
    w.Close('}');
    w.Key("expand").Int(settings.expandPercent);
    w.Key("refused").Open('{');
    using exact::PriceError;
    Reason(w.Key("a"), refused.priceA != PriceError::kNone, words::PriceErrorText(refused.priceA));
    Reason(w.Key("b"), refused.priceB != PriceError::kNone, words::PriceErrorText(refused.priceB));
    Reason(w.Key("expand"), refused.expand, words::ExpandRefused());
    Reason(w.Key("curveFrom"), refused.curveFrom, words::CurveBoundRefused());
    Reason(w.Key("curveTo"), refused.curveTo, words::CurveBoundRefused());
    // Only a curve over a price has these, so that every other document
    // stays as it was.
    const bool overPrice = settings.curve.over == analysis::CurveOver::kPrice;
    if (overPrice) {
        Reason(w.Key("curvePriceFrom"), refused.curvePriceFrom != PriceError::kNone,
               words::PriceErrorText(refused.curvePriceFrom));
        Reason(w.Key("curvePriceTo"), refused.curvePriceTo != PriceError::kNone,
               words::PriceErrorText(refused.curvePriceTo));
    }
    for (const analysis::OrderField field : analysis::kAllOrderFields) {
        const analysis::QuantityError error = refused.orders[analysis::Index(field)];
        // The orders' refusals sit in the same object as those of the prices and the percent,
        // under the keys the request uses. The page can thus find a field's reason by the field's
        // own key.
        Reason(w.Key(kOrderKeys[analysis::Index(field)]), error != analysis::QuantityError::kNone,
               words::QuantityErrorText(error));
    }
    w.Close('}');
    // The bounds in force, for the next request's "accepted"; null: none.
    w.Key("orders").Open('{');
    for (const analysis::OrderField field : analysis::kAllOrderFields)
        OptionalInt(w.Key(kOrderKeys[analysis::Index(field)]),
                    analysis::BoundOf(settings.bounds, field));
    w.Close('}');
    // The curve's range as read, for the next request's "accepted"; null:
    // the default's end.
    w.Key("curveRange").Open('{');
    OptionalInt(w.Key("from"), settings.curve.from);
    OptionalInt(w.Key("to"), settings.curve.to);
    if (overPrice) {
        OptionalCents(w.Key("priceFrom"), settings.curve.priceFrom);
        OptionalCents(w.Key("priceTo"), settings.curve.priceTo);
    }
    w.Close('}');
    // The key is written once and either branch supplies its value. When a price was refused, the
    // analysis used the accepted one, and the text names the prices really used; otherwise null
    // says that the fields and the results agree.
    w.Key("shownAt");
    if (refused.priceA != PriceError::kNone || refused.priceB != PriceError::kNone)
        w.Text(words::ShownAtPrices(format.Prices(settings.prices)));
    else
        w.Null();
    Report(w.Key("report"), view.report);
    w.Key("chart");
    if (view.chart)
        Chart(w, *view.chart);
    else
        w.Null();
    w.Key("chartDescription").Text(view.chartDescription);
    w.Key("stability").Open('{');
    w.Key("sentence").Text(view.stability.sentence);
    w.Key("exact").Text(view.stability.exact);
    w.Close('}');
    Departments(w.Key("departments"), view.departments);
    // Not swept (not asked for): no member, so that a page keeps what it
    // drew; null: no curve (a bad entry).
    if (view.report.badEntry)
        w.Key("curve").Null();
    else if (view.curve.swept)
        Curve(w.Key("curve"), view);
    // Why there is no curve: the page keeps the entry and range it asks
    // for, so the curve itself stays null.
    w.Key("curveNote").Text(view.curveModel.unavailable);
    // What a copy, and the top of a print, say of a refused field.
    w.Key("refusedNote").Text(view.refusedNote);
    w.Key("comparison");
    if (comparison)
        WriteComparison(w, *comparison);
    else
        w.Null();
    // The plain text is built for each answer, with the comparison's text added after a line break
    // when there is one, so a copy holds both parts.
    w.Key("text").Text(comparison ? analysis::ViewAsText(view) + "\n" +
                                        analysis::ComparisonAsText(*comparison)
                                  : analysis::ViewAsText(view));
    // The words and the palette never change: only the session's first
    // document carries them.
    if (constants) {
        Words(w.Key("words"));
        Palette(w.Key("palette"));
    }
    w.Close('}');
    return std::string(w.Written());
}

// A failure is a complete document with these two members and none of a view's. A reader must look
// for "failure" before it looks for anything else. Layout gives the same form, so one test serves
// both.
std::string Failure(std::string_view why) {
    std::string out;
    Writer w(out);
    w.Open('{');
    w.Key("failure").Text(why);
    // What the window's status line would say.
    w.Key("status").Text(words::AnalysisFailed(why));
    w.Close('}');
    return std::string(w.Written());
}

}  // namespace

std::string ViewJson(std::string_view request) {
    // The session lasts for this call alone, so the words and palette are written each time, and a
    // pinned scenario is analysed anew.
    return ViewSession().Answer(request);
}

std::string ViewSession::Answer(std::string_view request) {
    try {
        const Request r = Read(request);
        view_ = analysis::MakeView(plan::ReaderOf(r.cells), r.settings);
        // The old comparison belongs to the view just replaced. It is dropped here so that a
        // request without a pinned scenario leaves none behind for Layout to draw.
        comparison_.reset();
        if (r.pinned) {
            // The pinned scenario stays as it was: made again only when
            // another one is pinned.
            if (!pinned_ || *r.pinned != pinnedRequest_) {
                // The pinned request is read by the same rules as the main one. A "compare" inside
                // it is ignored, so comparisons do not nest.
                const Request a = Read(*r.pinned);
                pinned_ = analysis::MakeView(plan::ReaderOf(a.cells), a.settings);
                // The text is stored after the view has been made. Should Read or MakeView throw,
                // the earlier pinned view and its text still belong together.
                pinnedRequest_ = *r.pinned;
            }
            comparison_ = analysis::Compare(*pinned_, *view_);
        }
        // A request that fails in Read or MakeView never gets here, so it does not use up the
        // first answer: the next good one still carries the words and palette.
        const bool first = !answered_;
        answered_ = true;
        return Write(*view_, first, comparison_ ? &*comparison_ : nullptr);
    } catch (const std::exception& error) {
        // After a failure the old view would no longer match what the page asked. With it gone,
        // Layout writes nulls and the CSV and pointer texts are empty. The pinned view is kept,
        // since its own request is unchanged.
        view_.reset();
        comparison_.reset();
        return Failure(error.what());
    }
}

namespace {

void ChartLayout(Writer& w, const analysis::ChartModel& chart, double width, double height,
                 double fontSize, const analysis::Format& format) {
    WriteChartPicture(w, analysis::LayOutChart(chart, width, height, fontSize, format), fontSize,
                      LabelMembers::kWithKindAndLeader);
}

void CurveLayout(Writer& w, const analysis::CurveModel& curve, double width, double height,
                 double fontSize, const analysis::Format& format) {
    // The model is in the curve's own units; LayOutCurve turns it into positions for this width,
    // height and font size. Only the placement is written here, not the sample values, which went
    // out with the view.
    const analysis::CurvePicture picture =
        analysis::LayOutCurve(curve, width, height, fontSize, format);
    w.Open('{');
    PlotAndTicks(w, picture.plot, picture.xTicks, picture.yTicks);
    w.Key("gaps").Open('[');
    for (const analysis::GapLabel& gap : picture.labels.gaps) {
        w.Open('{');
        Box(w.Key("band"), gap.band);
        w.Key("named").Bool(gap.named);
        Box(w.Key("box"), gap.box);
        w.Key("name").Text(gap.text);
        w.Close('}');
    }
    w.Close(']');
    w.Key("current");
    // The current position is optional. Its box and flag mean something only together with it, so
    // all three go into one object or are replaced by null.
    if (picture.labels.currentX) {
        w.Open('{');
        w.Key("x").Double(*picture.labels.currentX);
        Box(w.Key("box"), picture.labels.current);
        w.Key("clear").Bool(picture.labels.clear);
        w.Close('}');
    } else {
        w.Null();
    }
    w.Close('}');
}

// A picture's size from the request, or none.
std::optional<std::pair<double, double>> SizeOf(const nlohmann::json& request, const char* key) {
    const auto picture = request.find(key);
    if (picture == request.end() || !picture->is_object()) return std::nullopt;
    // A missing width or height counts as 0 and so gives no size. The negated test also turns away
    // a value that is not a number. The upper limit is excluded: 99999 passes and 100000 does not.
    const double width = picture->value("width", 0.0);
    const double height = picture->value("height", 0.0);
    if (!(width > 0 && height > 0 && width < 1e5 && height < 1e5)) return std::nullopt;
    return std::make_pair(width, height);
}

}  // namespace

// Lays out what the last Answer left, without changing it, so it may be called again for each new
// size. The chart, curve and comparison are decided separately: one that was not asked for, has no
// usable size or has nothing to draw becomes null while the others are still laid out.
std::string ViewSession::Layout(std::string_view request) const {
    try {
        const nlohmann::json r = nlohmann::json::parse(request);
        double fontSize = r.value("fontSize", 12.0);
        // A font size out of range is replaced, not brought to the nearest limit: 300 gives 12,
        // not 200.
        if (!(fontSize >= 4 && fontSize <= 200)) fontSize = 12;
        std::string out;
        Writer w(out);
        w.Open('{');
        w.Key("chart");
        const auto chartSize = SizeOf(r, "chart");
        // The tests run from left to right, so the view is known to exist before its chart is
        // looked at.
        if (view_ && view_->chart && chartSize) {
            const nlohmann::json& asked = r["chart"];
            if (const auto v = asked.find("view"); v != asked.end() && v->is_object()) {
                // A view that is given must have all four sides as numbers. A missing one throws
                // and the whole layout becomes a failure, unlike a missing size, which only makes
                // its own picture null.
                const analysis::WorldRect view{
                    v->at("left").get<double>(), v->at("right").get<double>(),
                    v->at("bottom").get<double>(), v->at("top").get<double>()};
                // The zoomed chart is a separate value made for this call. The stored chart keeps
                // its own view, so the next request without "view" shows that again.
                ChartLayout(w, analysis::ZoomedChart(*view_->chart, view), chartSize->first,
                            chartSize->second, fontSize, view_->settings.format);
            } else {
                ChartLayout(w, *view_->chart, chartSize->first, chartSize->second, fontSize,
                            view_->settings.format);
            }
        } else {
            w.Null();
        }
        w.Key("curve");
        const auto curveSize = SizeOf(r, "curve");
        // A bad entry or a curve without samples gives null. Both are tested because the curve's
        // layout needs points to place.
        if (view_ && !view_->report.badEntry && !view_->curveModel.samples.empty() && curveSize)
            CurveLayout(w, view_->curveModel, curveSize->first, curveSize->second, fontSize,
                        view_->settings.format);
        else
            w.Null();
        w.Key("compare");
        const auto compareSize = SizeOf(r, "compare");
        if (view_ && comparison_ && comparison_->chart && compareSize)
            WriteCompareLayout(w, *comparison_->chart, compareSize->first, compareSize->second,
                               fontSize, view_->settings.format);
        else
            w.Null();
        w.Close('}');
        return std::string(w.Written());
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
}

// Kind 0 is the departments' table and any other number the curve. An empty text means there is
// nothing to save. There is no catch here, nor in PriceInfo and CurveInfo, so an exception reaches
// the caller.
std::string ViewSession::Csv(int kind) {
    if (!view_) return {};
    const analysis::Format& format = view_->settings.format;
    if (kind == 0)
        return view_->departments.rows.empty()
                   ? std::string()
                   : analysis::DepartmentsCsv(view_->departments, format);
    // The view may have been answered without its curve, so the curve is asked for before it is
    // read. AddCurve works on the stored view, not on a copy, which is why this method cannot be
    // const.
    analysis::AddCurve(*view_);
    const analysis::Curve& curve = view_->curve;
    // Each kind of curve has its own sign of being there: over a price the swept flag, over an
    // entry the list of points. Testing the points for both would misjudge a price curve that
    // keeps none.
    const bool none =
        curve.over == analysis::CurveOver::kPrice ? !curve.swept : curve.points.empty();
    return none ? std::string() : analysis::CurveCsv(curve, format);
}

std::string ViewSession::PriceInfo(double at) const {
    // The view is tested first, as the later tests read through it. A curve over an entry gives an
    // empty text here; its points are asked for by index through CurveInfo.
    if (!view_ || view_->report.badEntry || !view_->curve.swept ||
        view_->curve.over != analysis::CurveOver::kPrice)
        return {};
    return analysis::PriceCurvePointText(view_->curve, at, view_->settings.format);
}

std::string ViewSession::CurveInfo(std::size_t index) const {
    // The index comes from outside and is checked against the points before use: with 1000 points,
    // 999 is the last one answered and 1000 gives an empty text.
    if (!view_ || view_->report.badEntry || index >= view_->curve.points.size()) return {};
    return analysis::SweepPointText(view_->curve.request, view_->curve.points[index],
                                    view_->settings.format);
}

}  // namespace batch
