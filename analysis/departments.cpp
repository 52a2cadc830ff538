/*
 * Builds the table that tells, department by department, how the best plan depends on capacity,
 * and reads the percentage the user types for it. MakeDepartmentsTable takes ranges and expansions
 * worked out beforehand and turns them into cells, flags and a verdict; it does no search for
 * plans itself. It first finds the largest gain or loss over the departments, because each row's
 * verdict depends on how it compares with the others. Rounded text goes to the cells, and the
 * unrounded fractions go beside it where a column shows a percentage.
 */
#include "analysis/departments.h"

#include <algorithm>
#include <optional>

#include "analysis/numbers.h"
#include "analysis/report.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

using Column = DepartmentColumn;

std::string Percent(const exact::Rational& value, const Format& format) {
    return format.Percent(value) + " %";
}

// "32  29 (+12,5)": a plan and what it gains over the best one.
std::string PlanWithGain(const exact::WholePlan& plan, std::int64_t gainCents,
                         const Format& format) {
    // Made whole and not prepended in place: g++ 12 at -O3 warns falsely
    // (-Wrestrict) on inserting a literal at the front.
    return words::PlanAndGain(PlanText(plan), words::SignedMoney(format.Money(gainCents)));
}

// The departments other than `d` that limit `plan` at `problem`'s
// capacities: one more unit of either product would overload them.
std::vector<exact::Department> OthersLimiting(const exact::Problem& problem, exact::Department d,
                                              const exact::WholePlan& plan) {
    std::vector<exact::Department> limiting;
    for (const exact::Department j : exact::kAllDepartments) {
        // The department being expanded is left out, as the question is what stops the plan next,
        // and an idle one can limit nothing.
        if (j == d || exact::Idle(problem.entries, j)) continue;
        // One refused step is enough: a department that still has room for one more of the first
        // product but not of the second counts as limiting.
        if (!exact::DepartmentAllows(problem, j, {plan.x + 1, plan.y}) ||
            !exact::DepartmentAllows(problem, j, {plan.x, plan.y + 1}))
            limiting.push_back(j);
    }
    return limiting;
}

}  // namespace

// Peels the text from the outside in: spaces, one sign, the percent sign, then the space before
// it. For "-10 %" this leaves "10 %", then "10 ", then "10", and the result is -10.
std::optional<std::int32_t> ParseExpandPercent(std::string_view text) {
    text = TrimSpaces(text);
    bool negative = false;
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    } else if (text.starts_with('-')) {
        text.remove_prefix(1);
        negative = true;
    } else if (text.starts_with(words::kMinus)) {
        // The minus the table itself writes, pasted back.
        text.remove_prefix(words::kMinus.size());
        negative = true;
    }
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
        text = TrimTrailingSpaces(text);
    }
    // The magnitude is bounded before the sign is applied, which also keeps the value small enough
    // for the casts below. The signed value is then checked again, since cuts have their own limit
    // and 0 is refused.
    const auto magnitude = DigitsUpTo(text, exact::kMaxExpandPercent);
    if (!magnitude) return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (!exact::IsChangePercent(static_cast<std::int32_t>(value))) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The ranges and expansions must belong to this analysis, and the expansions must have been made
// with this same expandPercent: the number is used here for wording and to rebuild the expanded
// problem, and is not checked against them.
DepartmentsTable MakeDepartmentsTable(const Analysis& analysis, const exact::CapacityRanges& ranges,
                                      const exact::Expansions& expansions,
                                      std::int32_t expandPercent, const Format& format) {
    DepartmentsTable table;
    const exact::Problem& problem = analysis.problem;
    table.title = words::DepartmentsTitle(format.Prices(problem.prices));
    table.headers = words::DepartmentHeaders(expandPercent);
    const exact::Solution* solution = analysis.Optimal();
    // The title and headers are already set, so a table without a best plan still has its frame,
    // with the reason in place of rows.
    if (solution == nullptr) {
        table.unavailable = words::kDepartmentsUnavailable;
        return table;
    }
    table.note = words::DepartmentsNote(expandPercent);
    const std::optional<exact::WholePlan> answer = analysis.Answer();
    const std::vector<exact::Department> limiting = LimitingDepartments(analysis);
    // With more capacity: the largest gain; with less: the largest loss.
    const bool loss = expandPercent < 0;
    // Starting from 0 means it stays 0 when nothing changes the value. Gains of 0, 1250 and 3750
    // cents give 3750; with less capacity, -500 and -2000 give -2000.
    std::int64_t largestGain = 0;
    for (const auto& e : expansions)
        if (e)
            largestGain =
                loss ? std::min(largestGain, e->gainCents) : std::max(largestGain, e->gainCents);

    for (const exact::Department d : exact::kAllDepartments) {
        DepartmentRow row;
        row.department = d;
        const auto cell = [&row](Column column) -> std::string& {
            return row.cells[ColumnIndex(column)];
        };
        // Columns with no exact number behind them leave this text empty, and so does the whole
        // row of an idle department.
        const auto exactCell = [&row](Column column) -> std::string& {
            return row.exact[ColumnIndex(column)];
        };
        cell(Column::kName) = words::DepartmentName(d);
        const std::optional<exact::CapacityRange>& range = ranges[exact::Index(d)];
        // A missing range is what marks a department as idle. Such a row ends here, before the
        // code below reads the range and the expansion, which would both be empty.
        row.idle = !range;
        if (row.idle) {
            for (const Column c : {Column::kLoadBest, Column::kLoadAnswer, Column::kSlack,
                                   Column::kRange, Column::kNext, Column::kExpansion})
                cell(c) = words::kNothing;
            cell(Column::kVerdict) = words::kLimitsNothing;
            table.rows.push_back(row);
            continue;
        }
        row.limitsBest = std::find(limiting.begin(), limiting.end(), d) != limiting.end();
        // The low end of the range is the best plan's own load, since below it the plan no longer
        // fits. A load of 99.13 % therefore leaves a slack of 0.87 %.
        const exact::Rational slack = exact::Rational(100) - range->low;
        cell(Column::kLoadBest) = Percent(range->low, format);
        exactCell(Column::kLoadBest) = range->low.ToString();
        if (answer) {
            const exact::Rational load = exact::Load(problem.entries, d, *answer);
            cell(Column::kLoadAnswer) = Percent(load, format);
            exactCell(Column::kLoadAnswer) = load.ToString();
        } else {
            cell(Column::kLoadAnswer) = words::kNothing;
        }
        cell(Column::kSlack) = Percent(slack, format);
        exactCell(Column::kSlack) = slack.ToString();
        // Without a high end, no added capacity here changes the best plan, so the range is
        // written as open and there is no next plan to name.
        if (range->high) {
            cell(Column::kRange) =
                words::CapacityRange(format.Percent(range->low), format.Percent(*range->high));
            exactCell(Column::kRange) =
                words::CapacityRange(range->low.ToString(), range->high->ToString());
            cell(Column::kNext) =
                PlanWithGain(range->next, range->nextValueCents - solution->valueCents, format);
        } else {
            cell(Column::kRange) = words::CapacityRangeOpen(format.Percent(range->low));
            exactCell(Column::kRange) = words::CapacityRangeOpen(range->low.ToString());
            cell(Column::kNext) = words::kNothing;
        }
        // The plan that takes over just below the low end, where one does.
        if (range->below) {
            const std::string below = PlanWithGain(
                range->below->plan, range->below->valueCents - solution->valueCents, format);
            // Extends the text already in the cell, so this must come after the range has been
            // written above.
            cell(Column::kRange) = words::WithBelow(cell(Column::kRange), below);
            exactCell(Column::kRange) = words::WithBelow(exactCell(Column::kRange), below);
        }

        // A working department always has an expansion.
        const exact::Expansion& e = *expansions[exact::Index(d)];
        cell(Column::kExpansion) = e.feasible ? PlanWithGain(e.plan, e.gainCents, format)
                                              : std::string(words::kNoPlanMeetsOrders);
        // Departments that tie for the largest change are all marked. The test against 0 keeps
        // every row from being marked when nothing changes.
        row.bottleneck = largestGain != 0 && e.gainCents == largestGain;
        std::vector<exact::Department> after;
        // Looks for what limits the new plan, with only this department's capacity changed in a
        // copy of the problem. It is skipped when the value stays the same, as there is then no
        // change to explain.
        if (e.feasible && e.gainCents != 0) {
            exact::Problem grown = problem;
            grown.capacityPercent[exact::Index(d)] = exact::kTodaysPercent + expandPercent;
            after = OthersLimiting(grown, d, e.plan);
        }
        const std::string gain = words::SignedMoney(format.Money(e.gainCents));
        std::string verdict;
        // The order decides which verdict wins. Broken orders come first, and the bottleneck comes
        // before the limiting case because one department can be both.
        if (!e.feasible) {
            verdict = words::VerdictLossBreaksOrders(expandPercent);
        } else if (row.bottleneck) {
            verdict = words::VerdictBottleneck(expandPercent, gain);
        } else if (row.limitsBest) {
            // The gain is left out when it is 0: a department can limit the plan and still bring
            // nothing when its capacity changes by this percentage.
            verdict = words::VerdictLimitsBest(
                expandPercent, e.gainCents != 0 ? std::optional(gain) : std::nullopt);
        } else if (loss && e.gainCents != 0) {
            // Only a loss reaches a plan that leaves room here.
            verdict = words::VerdictSlackButLoss(format.Percent(slack), expandPercent, gain);
        } else {
            verdict = words::VerdictSlack(format.Percent(slack));
        }
        // Added to whichever verdict was chosen, and only when the expanded plan runs into other
        // departments.
        if (!after.empty()) verdict += words::ThenLimitedBy(after);
        cell(Column::kVerdict) = verdict;
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace analysis
