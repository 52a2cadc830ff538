#include "tools/explain_json.h"

#include <cstdint>
#include <string>
#include <utility>

namespace batch {
namespace {

using json = nlohmann::ordered_json;

// An object with room for `keys` members, filled with Add: cheaper than the
// brace-list constructor, which copies every member once more.
json Object(std::size_t keys) {
    json object = json::object();
    object.get_ref<json::object_t&>().reserve(keys);
    return object;
}

void Add(json& object, const char* key, json value) {
    object.get_ref<json::object_t&>().emplace_back(key, std::move(value));
}

json PointJson(const plan::Point& point) {
    json object = Object(2);
    Add(object, "x", point.x);
    Add(object, "y", point.y);
    return object;
}

// Product-major, as the cells are read: product A's four departments, then
// B's. Entries are whole numbers and are written as such.
json TableJson(const plan::Coefficients& table, bool whole) {
    json products = json::array();
    for (int p = 1; p <= plan::kProducts; ++p) {
        json departments = json::array();
        for (int d = 1; d <= plan::kDepartments; ++d) {
            if (whole)
                departments.push_back(static_cast<std::int64_t>(table[p][d]));
            else
                departments.push_back(table[p][d]);
        }
        products.push_back(std::move(departments));
    }
    return products;
}

json VerdictJson(const plan::Verdict& verdict) {
    json object = Object(3);
    switch (verdict.kind) {
        case plan::Verdict::Kind::kAdmissible:
            Add(object, "kind", "admissible");
            return object;
        case plan::Verdict::Kind::kNegative:
            Add(object, "kind", "negative");
            return object;
        case plan::Verdict::Kind::kOverloaded:
            break;
    }
    Add(object, "kind", "overloaded");
    Add(object, "department", verdict.department);
    Add(object, "load", analysis::ShortestText(verdict.load));
    return object;
}

template <typename T, typename F>
json OrNull(const std::optional<T>& value, F&& toJson) {
    return value ? json(toJson(*value)) : json(nullptr);
}

json CandidateJson(const analysis::CandidateStep& step) {
    json object = Object(7);
    Add(object, "candidate", step.k);
    json departments = json::array();
    departments.push_back(step.departments.i);
    departments.push_back(step.departments.j);
    Add(object, "departments", std::move(departments));
    Add(object, "corner", OrNull(step.corner, PointJson));
    Add(object, "whole", OrNull(step.whole, PointJson));
    Add(object, "verdict", OrNull(step.verdict, VerdictJson));
    Add(object, "value",
        OrNull(step.value, [](platform::Extended v) { return analysis::ShortestText(v); }));
    Add(object, "error", step.error.empty() ? json(nullptr) : json(step.error));
    return object;
}

json BestPlanJson(const analysis::BestPlan& best) {
    json object = Object(4);
    switch (best.status) {
        case analysis::PlanStatus::kOptimal:
            Add(object, "status", "optimal");
            Add(object, "x", best.unitsA);
            Add(object, "y", best.unitsB);
            // Half units of value are exact in a double.
            Add(object, "value", static_cast<double>(best.twiceValue) / 2);
            return object;
        case analysis::PlanStatus::kUnbounded: {
            json products = json::array();
            if (best.unboundedA) products.push_back("A");
            if (best.unboundedB) products.push_back("B");
            Add(object, "status", "unbounded");
            Add(object, "products", std::move(products));
            return object;
        }
        case analysis::PlanStatus::kNotApplicable:
            break;
    }
    Add(object, "status", "not-applicable");
    Add(object, "reason", best.reason);
    return object;
}

}  // namespace

nlohmann::ordered_json ExplainJson(const analysis::ExplainedRun& run,
                                   const std::optional<analysis::BestPlan>& best) {
    const bool error = run.answerKind == analysis::ExplainedRun::AnswerKind::kError;
    json answer = Object(2);
    Add(answer, "kind", error ? "error" : "message");
    Add(answer, "text", run.answer);

    json out = Object(7);
    Add(out, "answer", std::move(answer));
    Add(out, "best_whole_plan", OrNull(best, BestPlanJson));
    if (run.badCell) {
        json cell = Object(2);
        Add(cell, "column", run.badCell->column);
        Add(cell, "row", run.badCell->row);
        Add(out, "bad_cell", std::move(cell));
        Add(out, "entries", nullptr);
        Add(out, "percentages", nullptr);
        Add(out, "candidates", json::array());
    } else {
        Add(out, "bad_cell", nullptr);
        Add(out, "entries", TableJson(run.entries, true));
        Add(out, "percentages", TableJson(run.percentages, false));
        json candidates = json::array();
        candidates.get_ref<json::array_t&>().reserve(run.candidates.size());
        for (const analysis::CandidateStep& step : run.candidates)
            candidates.push_back(CandidateJson(step));
        Add(out, "candidates", std::move(candidates));
    }
    Add(out, "chosen", run.chosen != 0 ? json(run.chosen) : json(nullptr));
    return out;
}

}  // namespace batch
