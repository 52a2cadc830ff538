/*
 * Turns results already worked out, a solution's price ranges and the points of a swept curve,
 * into sentences for the reader. The layout of the sentences comes from the words namespace, while
 * the choice of what to say for a status or an error is made here. MakeStability serves the
 * solution as a whole. SweepPointText serves one point and leans on NoBestPlanText for a point
 * without a best plan.
 */
#include "analysis/whatif_report.h"

#include <algorithm>

#include "analysis/numbers.h"
#include "analysis/wording.h"

namespace analysis {

// Both texts stay empty unless the status is kOptimal: without a best plan there is no range to
// tell of.
Stability MakeStability(const exact::Solution& solution, const exact::Prices& prices,
                        const Format& format) {
    Stability stability;
    if (solution.status != exact::Status::kOptimal) return stability;
    const auto rounded = [&format](const exact::Rational& f) { return format.Fraction(f); };
    const auto exactly = [](const exact::Rational& f) { return f.ToString(); };
    // The upper ends as optional texts, with the number made by `text`.
    const auto high = [](const exact::PriceRange& range, const auto& text) {
        return range.high ? std::optional<std::string>(text(*range.high)) : std::nullopt;
    };
    const auto view = [](const std::optional<std::string>& text) {
        // The view borrows the string's characters, so the optional passed in has to outlive its
        // use; the calls below pass named locals.
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    const std::optional<std::string> highA = high(solution.rangeA, rounded);
    const std::optional<std::string> highB = high(solution.rangeB, rounded);
    // Each range goes with the other product's price, the one it holds at: A's range is followed
    // by centsB, B's by centsA.
    stability.sentence =
        words::Stability(PlanText(solution.best), rounded(solution.rangeA.low), view(highA),
                         format.Money(prices.centsB), rounded(solution.rangeB.low), view(highB),
                         format.Money(prices.centsA));
    const std::optional<std::string> exactHighA = high(solution.rangeA, exactly);
    const std::optional<std::string> exactHighB = high(solution.rangeB, exactly);
    stability.exact = words::StabilityExact(exactly(solution.rangeA.low), view(exactHighA),
                                            exactly(solution.rangeB.low), view(exactHighB));
    return stability;
}

std::string_view LegacyGapText(SweepPoint::Legacy legacy) {
    // A message is an answer and leaves no gap, so it falls through to the empty text.
    switch (legacy) {
        case SweepPoint::Legacy::kZeroDivide:
            return words::kGapZeroDivide;
        case SweepPoint::Legacy::kInvalidOp:
            return words::kGapInvalidOp;
        case SweepPoint::Legacy::kMessage:
            break;
    }
    return {};
}

std::string_view NoBestPlanText(exact::Status status) {
    switch (status) {
        case exact::Status::kOptimal:
            return {};
        case exact::Status::kUnbounded:
            return words::kCurveBestUnbounded;
        case exact::Status::kNotApplicable:
            return words::kCurveBestNegative;
        case exact::Status::kInfeasible:
            return words::kCurveBestInfeasible;
    }
    return {};
}

std::string SweepPointText(const SweepRequest& request, const SweepPoint& point,
                           const Format& format) {
    // A message is regrouped and gets its value, or kNothing where the point has none; an error's
    // text is shown as it stands.
    const std::string answer =
        point.legacy == SweepPoint::Legacy::kMessage
            ? words::CurvePlanValue(GroupedPlan(point.legacyText),
                                    point.legacyValueCents ? format.Money(*point.legacyValueCents)
                                                           : std::string(words::kNothing))
            : point.legacyText;
    // The plan and its value are read only under kOptimal; other statuses give their reason in the
    // same place.
    const std::string best =
        point.bestStatus == exact::Status::kOptimal
            ? words::CurvePlanValue(PlanText(point.bestPlan), format.Money(point.bestValueCents))
            : std::string(NoBestPlanText(point.bestStatus));
    return words::CurvePoint(words::EntryName(request.product, request.department), point.entry,
                             answer, best);
}

}  // namespace analysis
