#include "tools/explain_json.h"

#include <cstdint>
#include <string>

namespace batch {
namespace {

using json = nlohmann::ordered_json;

json PointJson(const plan::Point& point) {
    return {{"x", point.x}, {"y", point.y}};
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
        products.push_back(departments);
    }
    return products;
}

json VerdictJson(const plan::Verdict& verdict) {
    switch (verdict.kind) {
        case plan::Verdict::Kind::kAdmissible:
            return {{"kind", "admissible"}};
        case plan::Verdict::Kind::kNegative:
            return {{"kind", "negative"}};
        case plan::Verdict::Kind::kOverloaded:
            break;
    }
    return {{"kind", "overloaded"},
            {"department", verdict.department},
            {"load", analysis::ShortestText(verdict.load)}};
}

template <typename T, typename F>
json OrNull(const std::optional<T>& value, F&& toJson) {
    return value ? json(toJson(*value)) : json(nullptr);
}

json CandidateJson(const analysis::CandidateStep& step) {
    return {
        {"candidate", step.k},
        {"departments", {step.departments.i, step.departments.j}},
        {"corner", OrNull(step.corner, PointJson)},
        {"whole", OrNull(step.whole, PointJson)},
        {"verdict", OrNull(step.verdict, VerdictJson)},
        {"value",
         OrNull(step.value, [](platform::Extended v) { return analysis::ShortestText(v); })},
        {"error", step.error.empty() ? json(nullptr) : json(step.error)},
    };
}

json BestPlanJson(const analysis::BestPlan& best) {
    switch (best.status) {
        case analysis::PlanStatus::kOptimal:
            // Half units of value are exact in a double.
            return {{"status", "optimal"},
                    {"x", best.unitsA},
                    {"y", best.unitsB},
                    {"value", static_cast<double>(best.twiceValue) / 2}};
        case analysis::PlanStatus::kUnbounded: {
            json products = json::array();
            if (best.unboundedA) products.push_back("A");
            if (best.unboundedB) products.push_back("B");
            return {{"status", "unbounded"}, {"products", products}};
        }
        case analysis::PlanStatus::kNotApplicable:
            break;
    }
    return {{"status", "not-applicable"}, {"reason", best.reason}};
}

}  // namespace

json ExplainJson(const analysis::Analysis& analysis) {
    const analysis::ExplainedRun& run = analysis.run;
    const bool error = run.answerKind == analysis::ExplainedRun::AnswerKind::kError;
    json out = {
        {"answer", {{"kind", error ? "error" : "message"}, {"text", run.answer}}},
        {"best_whole_plan", OrNull(analysis.best, BestPlanJson)},
    };
    if (run.badCell) {
        out["bad_cell"] = {{"column", run.badCell->column}, {"row", run.badCell->row}};
        out["entries"] = nullptr;
        out["percentages"] = nullptr;
        out["candidates"] = json::array();
    } else {
        out["bad_cell"] = nullptr;
        out["entries"] = TableJson(run.entries, true);
        out["percentages"] = TableJson(run.percentages, false);
        json candidates = json::array();
        for (const analysis::CandidateStep& step : run.candidates)
            candidates.push_back(CandidateJson(step));
        out["candidates"] = candidates;
    }
    out["chosen"] = run.chosen != 0 ? json(run.chosen) : json(nullptr);
    return out;
}

}  // namespace batch
