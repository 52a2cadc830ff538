#include "analysis/explain.h"

#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/number_text.h"

namespace analysis {
namespace {

using Answer = ExplainedRun::AnswerKind;

void EndAt(ExplainedRun& run, CandidateStep& step, const platform::EMathError& error) {
    step.error = error.Message();
    run.answerKind = Answer::kError;
    run.answer = platform::ErrorReportText(error);
}

// The steps of NahTo4ek, Dopusk and Maximum, in their order, on run.percentages.
void ExplainStages(ExplainedRun& run) {
    for (int k = 1; k <= plan::kCandidates; ++k) {
        CandidateStep& step = run.candidates[static_cast<std::size_t>(k - 1)];
        try {
            step.corner = plan::Corner(run.percentages, step.departments.i, step.departments.j);
        } catch (const platform::EMathError& error) {
            EndAt(run, step, error);
            return;
        }
    }
    // As in Dopusk, every coordinate is cut before any candidate is tested.
    for (CandidateStep& step : run.candidates) {
        try {
            step.whole = plan::Truncate(*step.corner);
        } catch (const platform::EMathError& error) {
            EndAt(run, step, error);
            return;
        }
    }
    plan::OneBased<double, plan::kCandidates> slotX;
    plan::OneBased<double, plan::kCandidates> slotY;
    for (CandidateStep& step : run.candidates) {
        step.verdict = plan::Judge(run.percentages, *step.whole);
        const bool kept = step.verdict->kind == plan::Verdict::Kind::kAdmissible;
        const plan::Point slot = kept ? *step.whole : plan::Point{0, 0};
        slotX[step.k] = slot.x;
        slotY[step.k] = slot.y;
        step.value = plan::Value(slot);
    }
    run.chosen = plan::Choose(slotX, slotY);
    const plan::Point shown =
        run.chosen != 0 ? plan::Point{slotX[run.chosen], slotY[run.chosen]} : plan::Point{0, 0};
    run.answerKind = Answer::kMessage;
    run.answer = plan::ResultText(shown);
}

template <typename T>
std::string Shortest(T value, std::string_view decimalSeparator) {
    std::string text = platform::ShortestText(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace

ExplainedRun ExplainRun(const plan::CellReader& cellText) {
    platform::SetFpuState();
    ExplainedRun run;
    for (int k = 1; k <= plan::kCandidates; ++k) {
        run.candidates[static_cast<std::size_t>(k - 1)].k = k;
        run.candidates[static_cast<std::size_t>(k - 1)].departments = plan::kCandidatePairs[k];
    }
    run.badCell = plan::ReadEntries(cellText, run.entries);
    if (run.badCell) {
        run.answer = plan::kBadEntryMessage;
        return run;
    }
    run.percentages = run.entries;
    plan::ConvertToPercentages(run.percentages);
    ExplainStages(run);
    return run;
}

Capacities CapacitiesOf(const plan::Coefficients& entries) {
    Capacities capacities{};
    for (int p = 1; p <= plan::kProducts; ++p)
        for (int d = 1; d <= plan::kDepartments; ++d)
            capacities[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(d - 1)] =
                static_cast<std::int32_t>(entries[p][d]);
    return capacities;
}

Analysis Analyze(const plan::CellReader& cellText) {
    Analysis analysis{ExplainRun(cellText), std::nullopt, std::nullopt};
    if (!analysis.run.badCell) {
        const Capacities capacities = CapacitiesOf(analysis.run.entries);
        analysis.best = FindBestPlan(capacities);
        analysis.region = DescribeRegion(capacities);
    }
    return analysis;
}

std::string ShortestText(double value, std::string_view decimalSeparator) {
    return Shortest(value, decimalSeparator);
}

std::string ShortestText(platform::Extended value, std::string_view decimalSeparator) {
    return Shortest(value, decimalSeparator);
}

}  // namespace analysis
