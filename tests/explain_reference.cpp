/*
 * Builds the explain object as a JSON tree and dumps it on one line, the text the tests hold the
 * direct writer to. The top level is put together from an analysis and its what-if results, and
 * the helpers each turn one part of them into a value. The tree is an ordered one, so members come
 * out in the order they are first assigned, and moving an assignment changes the expected bytes. A
 * result that is absent mostly becomes an explicit null, so the member itself stays in the line.
 * No state is kept between calls.
 */
#include "tests/explain_reference.h"

#include <cstdint>

#include "analysis/report.h"
#include "analysis/wording.h"

namespace reference {

namespace {

using json = nlohmann::ordered_json;

// An extended value as the shortest text that reads back to it.
json Extended(platform::Extended value) {
    return analysis::ShortestText(value);
}

json Cents(std::int64_t cents) {
    return exact::FormatCents(cents, ".");
}

// Exact ratios go out as text, so nothing is rounded: 1250 cents over 100 reads "25/2", and 3000
// over 100 reads "30".
json Fraction(const exact::Rational& value) {
    return value.ToString();
}

// An absent upper end becomes null. The braced pairs start with a string, which is what makes the
// library build an object here and not an array.
json Range(const exact::PriceRange& range) {
    return {{"low", Fraction(range.low)}, {"high", range.high ? Fraction(*range.high) : json()}};
}

// Both indexes run from 1, so row and column 0 of the table never reach the output. The flag
// decides the number format: a cell of 61 dumps as 61 when cast to an integer, but as 61.0 when
// left a double.
json Table(const plan::Coefficients& table, bool whole) {
    json rows = json::array();
    for (int p = 1; p <= plan::kProducts; ++p) {
        json row = json::array();
        for (int d = 1; d <= plan::kDepartments; ++d) {
            if (whole)
                row.push_back(static_cast<std::int64_t>(table[p][d]));
            else
                row.push_back(table[p][d]);
        }
        rows.push_back(row);
    }
    return rows;
}

json Candidate(const analysis::CandidateStep& step) {
    json c;
    c["departments"] = {step.departments.i, step.departments.j};
    c["corner"] = step.corner ? json{step.corner->x, step.corner->y} : json();
    // The cast makes the coordinates dump as 32 and not 32.0, which a double would give.
    c["whole"] = step.whole ? json{static_cast<std::int64_t>(step.whole->x),
                                   static_cast<std::int64_t>(step.whole->y)}
                            : json();
    if (!step.verdict) {
        c["verdict"] = nullptr;
    } else {
        // Department and load are added for an overload alone; the other kinds carry nothing but
        // their name.
        json verdict;
        switch (step.verdict->kind) {
            case plan::Verdict::Kind::kAdmissible:
                verdict["kind"] = "admissible";
                break;
            case plan::Verdict::Kind::kNegative:
                verdict["kind"] = "negative";
                break;
            case plan::Verdict::Kind::kOverloaded:
                verdict["kind"] = "overloaded";
                verdict["department"] = step.verdict->department;
                verdict["load"] = Extended(step.verdict->load);
                break;
        }
        c["verdict"] = verdict;
    }
    c["value"] = step.value ? Extended(*step.value) : json();
    c["error"] = step.error.empty() ? json() : json(step.error);
    return c;
}

// The solution is dereferenced unchecked, so the caller must have made sure there is one. The
// status decides which members follow it.
json BestPlan(const analysis::Analysis& analysis, const batch::WhatIf& whatIf) {
    const exact::Solution& solution = *analysis.solution;
    json best;
    switch (solution.status) {
        case exact::Status::kOptimal: {
            best["status"] = "optimal";
            best["x"] = solution.best.x;
            best["y"] = solution.best.y;
            // The cast comes before the division, so the cents survive: 118050 gives 1180.5, where
            // integer division would give 1180. The text beside it is made from the cents
            // themselves.
            best["value"] = static_cast<double>(solution.valueCents) / 100;
            best["value_text"] = Cents(solution.valueCents);
            best["price_range_a"] = Range(solution.rangeA);
            best["price_range_b"] = Range(solution.rangeB);
            best["fractional_optimum"] = {{"x", Fraction(solution.fractional.x)},
                                          {"y", Fraction(solution.fractional.y)},
                                          {"value", Fraction(solution.fractional.value)}};
            // Started as an explicit array so that an empty hull dumps as [] and not as null,
            // which a default value would give.
            json hull = json::array();
            for (const exact::WholePlan& v : solution.hull) hull.push_back({v.x, v.y});
            best["integer_hull"] = hull;
            json expansion = json::array();
            for (const std::optional<exact::Expansion>& e : whatIf.expansion) {
                // A missing expansion still takes its place as null, so the positions of the
                // others do not shift.
                if (!e) {
                    expansion.push_back(nullptr);
                    continue;
                }
                if (!e->feasible) {
                    // Without a feasible plan the object keeps its full set of members, with the
                    // plan and both sums null. The department is written one above its
                    // enumerator's number.
                    expansion.push_back({{"department", static_cast<int>(e->department) + 1},
                                         {"percent", e->percent},
                                         {"x", nullptr},
                                         {"y", nullptr},
                                         {"value_text", nullptr},
                                         {"gain_text", nullptr}});
                    continue;
                }
                expansion.push_back({{"department", static_cast<int>(e->department) + 1},
                                     {"percent", e->percent},
                                     {"x", e->plan.x},
                                     {"y", e->plan.y},
                                     {"value_text", Cents(e->valueCents)},
                                     {"gain_text", Cents(e->gainCents)}});
            }
            best["expansion"] = expansion;
            json loads = json::array();
            json ranges = json::array();
            for (const std::optional<exact::CapacityRange>& r : whatIf.ranges) {
                // The load is the low end of the same capacity range, so both arrays are filled in
                // one pass and stay in step, with null in each where there is no range.
                loads.push_back(r ? Fraction(r->low) : json());
                if (!r) {
                    ranges.push_back(nullptr);
                    continue;
                }
                // Stays null unless the range has an upper end; the next plan and its value are
                // read only then.
                json next;
                if (r->high)
                    next = {{"x", r->next.x},
                            {"y", r->next.y},
                            {"value_text", Cents(r->nextValueCents)}};
                json below;
                if (r->below)
                    below = {{"x", r->below->plan.x},
                             {"y", r->below->plan.y},
                             {"value_text", Cents(r->below->valueCents)}};
                ranges.push_back({{"low", Fraction(r->low)},
                                  {"high", r->high ? Fraction(*r->high) : json()},
                                  {"next", next},
                                  {"below", below}});
            }
            best["loads"] = loads;
            best["capacity_ranges"] = ranges;
            break;
        }
        case exact::Status::kUnbounded: {
            best["status"] = "unbounded";
            json products = json::array();
            if (solution.unboundedA) products.push_back("A");
            if (solution.unboundedB) products.push_back("B");
            best["products"] = products;
            break;
        }
        case exact::Status::kNotApplicable:
            best["status"] = "not-applicable";
            best["reason"] = analysis::words::NegativeEntryReason(solution.negativeDepartment,
                                                                  solution.negativeProduct);
            break;
        case exact::Status::kInfeasible:
            best["status"] = "infeasible";
            best["reason"] = analysis::InfeasibleReason(analysis, analysis::Format{});
            break;
    }
    return best;
}

// Null here means the curve was asked for but no request could be made, as after a bad entry.
json PriceCurve(const batch::WhatIf& whatIf) {
    if (!whatIf.priceRequest) return nullptr;
    const analysis::PriceCurveRequest& request = *whatIf.priceRequest;
    const analysis::PriceCurveData& data = whatIf.priceCurve;
    // Cents over 100 give the price as an exact ratio: 750 becomes 15/2.
    const exact::Rational from(request.fromCents, 100);
    const exact::Rational to(request.toCents, 100);
    json out = json::object();
    out["price"] = request.product == exact::Product::kA ? "a" : "b";
    out["from"] = Fraction(from);
    out["to"] = Fraction(to);
    // Assigned first so that the member exists in this position whatever happens; the plan below
    // replaces the null in place.
    out["answer"] = nullptr;
    if (data.legacy == analysis::SweepPoint::Legacy::kMessage)
        out["answer"] = {
            {"x", data.legacyPlan.x},
            {"y", data.legacyPlan.y},
            {"value_from", Fraction(analysis::ValueAt(request, from, data.legacyPlan))},
            {"value_to", Fraction(analysis::ValueAt(request, to, data.legacyPlan))}};
    // Indexed by the number of the status, so the names must stand in the order of its
    // enumerators.
    static const char* const kStatus[] = {"not-applicable", "unbounded", "optimal", "infeasible"};
    json pieces = json::array();
    // Each piece has one plan, valued at both its ends. In the tests' example 23 of A and 37 of B
    // are worth 635 at 15/2 and 750 at 25/2: the price rises by 5, and 23 times 5 is 115.
    for (const analysis::PricePiece& piece : data.pieces)
        pieces.push_back(
            {{"from", Fraction(piece.from)},
             {"to", Fraction(piece.to)},
             {"x", piece.plan.x},
             {"y", piece.plan.y},
             {"value_from", Fraction(analysis::ValueAt(request, piece.from, piece.plan))},
             {"value_to", Fraction(analysis::ValueAt(request, piece.to, piece.plan))}});
    out["best"] = {{"status", kStatus[static_cast<int>(data.bestStatus)]}, {"pieces", pieces}};
    return out;
}

}  // namespace

nlohmann::ordered_json ExplainDocument(const analysis::Analysis& analysis,
                                       const batch::WhatIf& whatIf) {
    const analysis::ExplainedRun& run = analysis.run;
    json out;
    out["answer"] = {
        {"kind",
         run.answerKind == analysis::ExplainedRun::AnswerKind::kError ? "error" : "message"},
        {"text", run.answer}};
    out["best_whole_plan"] = analysis.solution ? BestPlan(analysis, whatIf) : json();
    // After a bad cell the tables are null, but the candidates are an empty array. The members
    // keep the same order in both branches, since the order is part of the text.
    if (run.badCell) {
        out["bad_cell"] = {{"column", run.badCell->column}, {"row", run.badCell->row}};
        out["entries"] = nullptr;
        out["percentages"] = nullptr;
        out["candidates"] = json::array();
    } else {
        out["bad_cell"] = nullptr;
        out["entries"] = Table(run.entries, true);
        out["percentages"] = Table(run.percentages, false);
        json candidates = json::array();
        for (const analysis::CandidateStep& step : run.candidates)
            candidates.push_back(Candidate(step));
        out["candidates"] = candidates;
    }
    // Zero stands for no candidate chosen and is written as null.
    out["chosen"] = run.chosen != 0 ? json(run.chosen) : json();
    out["prices"] = {{"a", Cents(analysis.problem.prices.centsA)},
                     {"b", Cents(analysis.problem.prices.centsB)}};
    out["expand_percent"] = whatIf.expandPercent;
    // Tests whether a bound is present, not its value, so a bound of 0 is written as 0 and only an
    // absent one as null.
    const auto bound = [](const std::optional<std::int32_t>& q) { return q ? json(*q) : json(); };
    out["orders"] = {{"min_a", bound(whatIf.least[0])},
                     {"max_a", bound(whatIf.greatest[0])},
                     {"min_b", bound(whatIf.least[1])},
                     {"max_b", bound(whatIf.greatest[1])}};
    // When the curve is not asked for, the member is left out altogether, unlike the null it gets
    // when asked for without a request.
    if (whatIf.priceCurveAsked) out["price_curve"] = PriceCurve(whatIf);
    return out;
}

// An indent of -1 keeps the dump on one line without spaces. With ASCII escaping off, Cyrillic
// stays as UTF-8, and the strict handler throws on invalid UTF-8 instead of replacing it.
std::string ExplainLine(const analysis::Analysis& analysis, const batch::WhatIf& whatIf) {
    return ExplainDocument(analysis, whatIf)
        .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
}

}  // namespace reference
