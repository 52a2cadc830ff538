// A stand-in for the sweep until the exact engine is merged: the legacy run
// explained once a value, and the stand-in engine's best plan.

#include <algorithm>
#include <array>

#include "analysis/explain.h"
#include "analysis/sweep.h"

namespace analysis {

std::vector<SweepPoint> Sweep(const SweepRequest& request) {
    std::vector<std::int32_t> values;
    const std::int64_t span = static_cast<std::int64_t>(request.to) - request.from;
    // At least two, so that points - 1 below is not zero.
    const int points = std::max(2, request.maxPoints);
    if (span + 1 <= points) {
        for (std::int64_t v = request.from; v <= request.to; ++v)
            values.push_back(static_cast<std::int32_t>(v));
    } else {
        // The last i gives span * (points - 1) / (points - 1), so the final value is exactly `to`;
        // 0 to 10 in 4 points gives 0, 3, 6, 10.
        for (int i = 0; i < points; ++i)
            values.push_back(static_cast<std::int32_t>(request.from + span * i / (points - 1)));
    }
    std::vector<SweepPoint> result;
    result.reserve(values.size());
    for (const std::int32_t value : values) {
        exact::Entries entries = request.entries;
        entries[static_cast<std::size_t>(request.product)]
               [static_cast<std::size_t>(request.department)] = value;
        std::array<std::string, 8> texts;
        // The texts go product by product, four departments each: product 1, department 2 lands at
        // 1 * 4 + 2 = 6.
        for (int p = 0; p < exact::kProducts; ++p)
            for (int d = 0; d < exact::kDepartments; ++d)
                texts[static_cast<std::size_t>(p * 4 + d)] = std::to_string(
                    entries[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)]);
        const ExplainedRun run = ExplainRun(plan::ReaderOf(texts));
        SweepPoint point;
        point.entry = value;
        point.legacyText = run.answer;
        if (run.answerKind == ExplainedRun::AnswerKind::kError) {
            // The kind of error is told from the answer's wording: a text containing "division"
            // counts as a zero divide, any other as an invalid operation.
            point.legacy = run.answer.find("division") != std::string::npos
                               ? SweepPoint::Legacy::kZeroDivide
                               : SweepPoint::Legacy::kInvalidOp;
        } else if (run.chosen != 0) {
            // `chosen` counts candidates from 1, with 0 for none, hence the test before it and the
            // subtraction here.
            const plan::Point& p = *run.candidates[static_cast<std::size_t>(run.chosen - 1)].whole;
            point.legacyValue = 15 * p.x + 12.5 * p.y;
        }
        exact::Problem problem;
        problem.entries = entries;
        problem.prices = request.prices;
        const exact::Solution best = exact::SolveBest(problem);
        point.bestStatus = best.status;
        point.bestValueCents = best.valueCents;
        result.push_back(point);
    }
    return result;
}

}  // namespace analysis
