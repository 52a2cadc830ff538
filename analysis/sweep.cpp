/*
 * Computes two answers for each chosen value of one entry: what the program's run gives, from
 * ExplainRun, and the best whole plan, from exact::SolveBest. SweptValues picks the values, Sweep
 * writes them one after another into a single problem, and LegacyOf sorts each run by how it
 * ended. The request's prices reach the solver and the valuing of both plans, but not the run.
 */
#include "analysis/sweep.h"

#include <stdexcept>
#include <utility>

#include "analysis/explain.h"
#include "platform/runtime/exceptions.h"

namespace analysis {

namespace {

// The values of the entry: all of them, or `count` spread evenly with both
// ends, from + floor(k (to - from) / (count - 1)). The step is more than 1
// when the range holds more values than count, so they are distinct.
std::vector<std::int32_t> SweptValues(std::int32_t from, std::int32_t to, int count) {
    // Taken in 64 bits because the distance between two 32-bit ends can pass 32 bits.
    const std::int64_t span = std::int64_t{to} - from;
    std::vector<std::int32_t> values;
    if (span + 1 <= count) {
        // A 64-bit counter can step past the largest 32-bit value and so end the loop when `to` is
        // that value.
        for (std::int64_t v = from; v <= to; ++v) values.push_back(static_cast<std::int32_t>(v));
        return values;
    }
    values.reserve(static_cast<std::size_t>(count));
    // From 0 to 10 with count 4 this gives 0, 3, 6 and 10. Multiplying before dividing makes the
    // last value exactly `to`. Sweep's check that count is at least 2 keeps the divisor from being
    // zero.
    for (std::int64_t k = 0; k < count; ++k)
        values.push_back(static_cast<std::int32_t>(from + k * span / (count - 1)));
    return values;
}

}  // namespace

// The first candidate with an error text is taken as the one that ended the run, and its text is
// compared with the zero-divide exception's own message.
SweepPoint::Legacy LegacyOf(const ExplainedRun& run) {
    if (run.answerKind == ExplainedRun::AnswerKind::kMessage) return SweepPoint::Legacy::kMessage;
    for (const CandidateStep& step : run.candidates)
        if (!step.error.empty())
            return step.error == platform::EZeroDivide().Message() ? SweepPoint::Legacy::kZeroDivide
                                                                   : SweepPoint::Legacy::kInvalidOp;
    throw std::logic_error("Sweep: an error answer without the step that ended the run");
}

std::vector<SweepPoint> Sweep(const SweepRequest& request) {
    if (request.from > request.to) throw std::invalid_argument("Sweep: from after to");
    if (request.maxPoints < 2) throw std::invalid_argument("Sweep: fewer than two points");
    const std::size_t product = static_cast<std::size_t>(request.product);
    const std::size_t department = static_cast<std::size_t>(request.department);

    exact::Problem problem;
    problem.entries = request.entries;
    problem.prices = request.prices;
    std::vector<SweepPoint> points;
    const std::vector<std::int32_t> values =
        SweptValues(request.from, request.to, request.maxPoints);
    points.reserve(values.size());
    for (const std::int32_t value : values) {
        SweepPoint point;
        point.entry = value;
        // Just this cell changes from one pass to the next; the other seven keep the request's
        // values.
        problem.entries[product][department] = value;
        const ExplainedRun run = ExplainRun(problem.entries, request.separator);
        point.legacy = LegacyOf(run);
        point.legacyText = run.answer;
        if (point.legacy == SweepPoint::Legacy::kMessage) {
            // The dereference relies on a run that ended in a message having a plan to give.
            point.legacyPlan = *AnswerOf(run);
            point.legacyValueCents = exact::ValueCentsIfFits(request.prices, point.legacyPlan);
        }
        const exact::Solution best = exact::SolveBest(problem);
        point.bestStatus = best.status;
        // For any other status the point keeps its default plan and value, which are not to be
        // read.
        if (best.status == exact::Status::kOptimal) {
            point.bestPlan = best.best;
            point.bestValueCents = best.valueCents;
        }
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace analysis
