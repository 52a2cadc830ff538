/*
 * Turns a finished analysis into the text a reader sees. MakeReport is the entry point: the
 * helpers in the unnamed namespace each word one line or cell, and it collects their results in a
 * Report. When the run stopped at a bad cell, the report ends after that message, and the parts
 * that need a solution are not touched. ChartDescription and ReportAsText work from a Report
 * already filled, the first also going back to the analysis for the limiting departments. Numbers
 * are worded through the caller's Format, so its separator runs through the headline, the lines
 * and the table.
 */
#include "analysis/report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/numbers.h"
#include "analysis/wording.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/float_format.h"
#include "platform/runtime/number_text.h"

namespace analysis {
namespace {

using Kind = plan::Verdict::Kind;

// A plan as the box writes it (both quantities in the general format, two
// spaces between them), each quantity grouped as the analysis writes numbers.
std::string BoxPlanText(double a, double b, const Format& format) {
    return Grouped(platform::FloatToStr(a, format.separator)) + "  " +
           Grouped(platform::FloatToStr(b, format.separator));
}

// A load far over the limit reads best rounded ("104,13"); one that only
// just exceeds it needs every digit to show that it does at all
// ("100,00000000000000222").
std::string LoadText(platform::Extended load, const Format& format) {
    // With two decimals a load of 100.004 would read 100.00 and seem to be within the limit, so
    // below 100.01 the shortest full text is used instead.
    if (load - 100 < platform::Extended{0.01}) return ShortestText(load, format.separator);
    std::string text = platform::FixedText(load, 2);
    // The fixed text has '.' whatever the format, so it is swapped before grouping. replace throws
    // std::out_of_range when find returns npos, so this relies on two decimals bringing a point
    // with them.
    text.replace(text.find('.'), 1, format.separator);
    return Grouped(text);
}

// Tests go from failure to success: an error on the step wins, then a missing verdict, and only
// then is the verdict's kind read. MakeReport derives the row's outcome in the same order, so both
// must change together.
std::string VerdictText(const ExplainedRun& run, const CandidateStep& step, const Format& format) {
    if (!step.error.empty()) return words::VerdictAfterError(StopReason(run, step), step.error);
    if (!step.verdict) {
        // A step with neither error nor verdict is worded by how the run ended: as not tested if
        // the run's answer is an error, otherwise with the placeholder for nothing.
        return std::string(run.answerKind == ExplainedRun::AnswerKind::kError ? words::kNotTested
                                                                              : words::kNothing);
    }
    switch (step.verdict->kind) {
        case Kind::kAdmissible:
            return std::string(run.chosen == step.k ? words::kKeptChosen : words::kKept);
        case Kind::kNegative: {
            // x is looked at first, so when both quantities are negative only product A is named:
            // for x = -3, y = -1 the text speaks of A and -3. If x is not negative, y is reported.
            const bool negativeA = step.whole->x < 0;
            return words::VerdictNegative(
                negativeA ? exact::Product::kA : exact::Product::kB,
                Grouped(platform::FloatToStr(negativeA ? step.whole->x : step.whole->y,
                                             format.separator)));
        }
        case Kind::kOverloaded:
            return words::VerdictOverloaded(DepartmentOf(step.verdict->department),
                                            LoadText(step.verdict->load, format));
    }
    // Reached only by a kind outside the cases above; the switch has no default.
    return {};
}

// Has three forms: the error line, the value at the program's own prices, and the value at other
// prices. The error case must return first, because the last form dereferences Answer() without a
// check.
std::string AnswerLine(const Analysis& analysis, const Format& format) {
    const ExplainedRun& run = analysis.run;
    if (run.answerKind == ExplainedRun::AnswerKind::kError)
        return words::AnswerErrorLine(run.answer);
    const exact::Prices& prices = analysis.problem.prices;
    if (prices == kProgramPrices) {
        // The value Maximum compared, in extended precision, as the table shows it.
        const CandidateStep* chosen = ChosenStep(run);
        // Without a chosen step the value shown is 0. With one, its value is dereferenced
        // unchecked, so a chosen step has to carry a value.
        const platform::Extended value = chosen != nullptr ? *chosen->value : 0;
        return words::AnswerLine(GroupedPlan(run.answer), format.Shortest(value));
    }
    // At other prices the answer is valued at them, like the best plan, and
    // the prices it was chosen at are named. A kept plan fits 32 bits a
    // quantity wherever the entries are not negative; otherwise its value
    // at these prices is left out.
    const std::optional<std::int64_t> cents = exact::ValueCentsIfFits(prices, *analysis.Answer());
    const std::string value = cents ? format.Money(*cents) : std::string(words::kNothing);
    return words::AnswerLineAtPrices(GroupedPlan(run.answer), format.Prices(kProgramPrices),
                                     format.Prices(prices), value);
}

// Dereferences analysis.solution without a check, so it must be set. MakeReport keeps to this by
// returning on a bad cell before calling here.
std::string BestLine(const Analysis& analysis, const Format& format) {
    const exact::Solution& solution = *analysis.solution;
    switch (solution.status) {
        case exact::Status::kOptimal: {
            const exact::Prices& prices = analysis.problem.prices;
            // Kept in a named local because the optional below holds only a string_view into it,
            // which has to stay valid during the call.
            const std::string pricesText = format.Prices(prices);
            return words::BestLine(PlanText(solution.best), format.Money(solution.valueCents),
                                   prices == kProgramPrices
                                       ? std::nullopt
                                       : std::optional<std::string_view>(pricesText));
        }
        case exact::Status::kUnbounded:
            // No product is named when both are unbounded; otherwise the single unbounded one is
            // passed on.
            return words::NoBestUnbounded(
                solution.unboundedA && solution.unboundedB
                    ? std::nullopt
                    : std::optional(solution.unboundedA ? exact::Product::kA : exact::Product::kB));
        case exact::Status::kNotApplicable:
            return words::NoBestNegative(solution.negativeDepartment, solution.negativeProduct);
    }
    return {};
}

// A kept plan of entries that are not negative lies within the limits up to
// rounding, so its value at any allowed price fits 64 bits; a broken bound
// throws rather than wraps.
std::int64_t AnswerCents(const exact::Prices& prices, exact::WholePlan answer) {
    // value() throws std::bad_optional_access if the sum does not fit. AnswerLine treats the same
    // empty result differently and prints the placeholder.
    return exact::ValueCentsIfFits(prices, answer).value();
}

// How the answer compares with the best whole plan, both at the analysis's
// prices.
std::string ComparisonText(const Analysis& analysis, const Format& format) {
    // Without an optimal plan there is nothing to compare with. The empty text is skipped later by
    // ChartDescription and ReportAsText.
    const exact::Solution* solution = analysis.Optimal();
    if (solution == nullptr) return {};
    const std::string best = PlanText(solution->best);
    const std::optional<exact::WholePlan> answer = analysis.Answer();
    if (!answer) return words::CompareAfterError(best, format.Money(solution->valueCents));
    // Plans are compared before values because different plans can be worth the same: at 1500 and
    // 1250 cents, 5 of A and 6 of B both bring 7500. A difference of 0 below therefore means a tie
    // between two plans.
    if (*answer == solution->best) return std::string(words::kAnswerIsBest);
    const std::int64_t difference =
        solution->valueCents - AnswerCents(analysis.problem.prices, *answer);
    if (difference == 0) return words::CompareSameValue(best);
    if (difference > 0)
        return words::CompareBestGains(GroupedPlan(analysis.run.answer), best,
                                       format.Money(difference));
    // Worth more than the exact optimum: only rounding let it through.
    return words::CompareAnswerOverLimit(best, format.Money(-difference));
}

// A coordinate for paper: two decimals, trailing zeros dropped, grouped;
// beyond 10^15 the shortest text (no decimals are left to round), grouped.
std::string Rounded(double value, const Format& format) {
    // The comparison is negated so that NaN, for which every ordering test is false, also takes
    // the shortest text, as infinities do.
    if (!(std::fabs(value) < 1e15)) return format.Shortest(value);
    // The two decimals guard the whole part: 100.00 loses zeros only as far as the point and
    // becomes "100.", then "100", while 12.50 becomes "12.5".
    std::string text = platform::FixedText(platform::Extended{value}, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0", which would show a
    // sign on a zero.
    if (text == "-0") text = "0";
    // The separator goes in only after trimming, since the steps above look for '.'. A whole
    // number has no point left by now, hence the test for npos.
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, format.separator);
    return Grouped(text);
}

// Follows the same order of cases as ComparisonText: no best plan, no answer, same plan, same
// value, then the sign of the difference. A case changed in one should be changed in the other, or
// headline and comparison will disagree.
std::string Headline(const Analysis& analysis, const Format& format) {
    const exact::Prices& prices = analysis.problem.prices;
    const std::string pricesText = format.Prices(prices);
    const exact::Solution* solution = analysis.Optimal();
    // Returns exactly BestLine's text, which lets MakeReport recognise the repetition by comparing
    // strings and drop the second copy.
    if (solution == nullptr) return BestLine(analysis, format);
    const std::string best = PlanText(solution->best);
    const std::string value = format.Money(solution->valueCents);
    const std::optional<exact::WholePlan> answer = analysis.Answer();
    if (!answer) return words::HeadlineAfterError(pricesText, best, value, analysis.run.answer);
    if (*answer == solution->best) return words::HeadlineAnswerIsBest(pricesText, best, value);
    const std::int64_t answerCents = AnswerCents(prices, *answer);
    // Positive when the best plan is worth more: 750000 against 749000 cents gives 1000. In the
    // last case the sign is turned so that the amount is written as a positive one.
    const std::int64_t difference = solution->valueCents - answerCents;
    const std::string answerPlan = GroupedPlan(analysis.run.answer);
    if (difference == 0) return words::HeadlineSameValue(pricesText, best, value, answerPlan);
    if (difference > 0)
        return words::HeadlineAnswerBrings(pricesText, best, value, answerPlan,
                                           format.Money(answerCents), format.Money(difference));
    // Worth more than the exact optimum: only rounding let it through, as
    // the comparison says.
    return words::HeadlineAnswerOverLimit(pricesText, best, value, answerPlan,
                                          format.Money(answerCents), format.Money(-difference));
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. For C3 A9, one character,
// the mask gives C0 for the first byte and 80 for the second, so only the second is a
// continuation.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

// Shortens a long entry to its first and last ten characters with the total count, cutting only at
// character starts so that no UTF-8 sequence is split. Characters are counted as code points, not
// bytes.
std::string ShortEntry(std::string_view entry) {
    constexpr std::size_t kKept = 10;  // characters kept at each end
    std::size_t characters = 0;
    std::size_t headEnd = entry.size();  // where character kKept + 1 starts
    for (std::size_t at = 0; at < entry.size(); ++at) {
        if (IsContinuationByte(entry[at])) continue;
        // The count is still that of the characters before this one, so it equals kKept just once,
        // at the first byte of the eleventh character.
        if (characters == kKept) headEnd = at;
        ++characters;
    }
    // Head and tail would overlap in a text of fewer than 20 characters, so kShortEntryLimit must
    // not fall below 19.
    if (characters <= kShortEntryLimit) return std::string(entry);
    std::size_t tailStart = entry.size();
    // Walks back from the end and counts only first bytes, so it stops on the start of a
    // character. For 30 ASCII characters the tail starts at byte 20 and the head ends before byte
    // 10.
    for (std::size_t kept = 0; kept < kKept && tailStart > 0;) {
        --tailStart;
        if (!IsContinuationByte(entry[tailStart])) ++kept;
    }
    return std::string(entry.substr(0, headEnd)) + "…" + std::string(entry.substr(tailStart)) +
           " (" + words::Characters(characters) + ")";
}

// Explains a failed step in words, empty if it did not fail. A step with a corner failed when
// truncating it; one without a corner failed at the crossing of its two lines, and the cause is
// worked out again from the integer entries.
std::string StopReason(const ExplainedRun& run, const CandidateStep& step) {
    if (step.error.empty()) return {};
    if (step.corner) {
        // The corner exists, so truncation failed, x before y as in Dopusk.
        const double far = platform::Truncatable(step.corner->x) ? step.corner->y : step.corner->x;
        return words::TooFarReason(Grouped(ShortestText(far)));
    }
    const exact::Entries entries = EntriesOf(run.entries);
    const exact::Department i = DepartmentOf(step.departments.i);
    const exact::Department j = DepartmentOf(step.departments.j);
    const bool idleI = exact::Idle(entries, i);
    const bool idleJ = exact::Idle(entries, j);
    // Idle departments are dealt with first: a pair of zero entries would pass the parallel test
    // below as 0 == 0 and be given the wrong reason.
    if (idleI && idleJ) return words::BothIdleReason(i, j);
    if (idleI || idleJ) return words::IdleReason(idleI ? i : j);
    // x/nA + y/nB = 1 (a term with entry 0 dropped): the lines are parallel
    // when their normals (nB, nA) are, and the same line when the entries agree.
    const std::int64_t aI = exact::EntryOf(entries, exact::Product::kA, i);
    const std::int64_t bI = exact::EntryOf(entries, exact::Product::kB, i);
    const std::int64_t aJ = exact::EntryOf(entries, exact::Product::kA, j);
    const std::int64_t bJ = exact::EntryOf(entries, exact::Product::kB, j);
    // Must come before the parallel test, which equal entries pass as well.
    if (aI == aJ && bI == bJ) return words::CoincideReason(i, j);
    // Compares the slopes by cross products, exactly and without division: entries (2, 4) and (3,
    // 6) give 2 * 6 = 3 * 4, so they are parallel.
    if (aI * bJ == aJ * bI) return words::ParallelReason(i, j);
    // The products differ, so in exact arithmetic the lines do cross, however slightly: (1000000,
    // 1000001) and (999999, 1000000) give products that differ by 1.
    return words::NearlyParallelReason(i, j);
}

// Fills the report in one pass. Title and headers are set on both paths; a bad cell then adds its
// own texts and returns, leaving the rows and the other lines as Report initialises them.
Report MakeReport(const Analysis& analysis, const Format& format,
                  std::optional<std::string_view> badCellEntry) {
    const ExplainedRun& run = analysis.run;
    Report report;
    report.title = words::kTitle;
    for (std::size_t c = 0; c < report.headers.size(); ++c)
        report.headers[c] = words::kCandidateHeaders[c];
    if (run.badCell) {
        report.badEntry = true;
        report.badCell = run.badCell;
        report.badEntryText = run.answer;
        // Turns the first CR LF pair into a plain newline, the line end ReportAsText writes.
        if (const std::size_t crlf = report.badEntryText.find("\r\n"); crlf != std::string::npos)
            report.badEntryText.replace(crlf, 2, "\n");
        report.badCellText =
            words::BadCellLine(DepartmentOf(run.badCell->row), ProductOf(run.badCell->column));
        // The cell's content is added only if the caller passes it, and shortened so that a long
        // entry cannot swamp the line.
        if (badCellEntry) report.badCellText += words::BadCellContent(ShortEntry(*badCellEntry));
        return report;
    }

    report.headline = Headline(analysis, format);
    const exact::Prices& prices = analysis.problem.prices;
    // Used twice below, and the optional passed to PricesLine only views it, so it must be a named
    // string. The program's prices are mentioned there only when the analysis uses others.
    const std::string legacy = format.Prices(kProgramPrices);
    report.pricesLine = words::PricesLine(
        format.Money(prices.centsA), format.Money(prices.centsB),
        prices == kProgramPrices ? std::nullopt : std::optional<std::string_view>(legacy));
    report.entriesLine = words::EntriesLine(analysis.problem.entries);
    report.candidatesTitle = words::CandidatesTitle(legacy);
    report.answerLine = AnswerLine(analysis, format);
    report.bestLine = BestLine(analysis, format);
    // Without a best plan the headline is that line already: said once.
    if (report.bestLine == report.headline) report.bestLine.clear();
    report.comparison = ComparisonText(analysis, format);

    // Rows are filled by index and none is added here, so Report must hold at least as many rows
    // as the run has candidates.
    for (std::size_t index = 0; index < run.candidates.size(); ++index) {
        const CandidateStep& step = run.candidates[index];
        CandidateRow& row = report.rows[index];
        // Each failed step overwrites this line, so with more than one the last would remain.
        if (!step.error.empty())
            report.stopLine = words::StopLine(step.k, StopReason(run, step), step.error);
        row.chosen = run.chosen == step.k;
        using Outcome = CandidateRow::Outcome;
        // The error is tested before the missing verdict, so a failed step without a verdict
        // counts as failed and not as never reached.
        row.outcome = !step.error.empty()                       ? Outcome::kFailed
                      : !step.verdict                           ? Outcome::kNotReached
                      : step.verdict->kind == Kind::kAdmissible ? Outcome::kKept
                                                                : Outcome::kDropped;
        // The return type is spelled out as a reference; a plain auto would return a copy, and the
        // assignments below would leave the row empty.
        const auto cell = [&row](ReportColumn column) -> std::string& {
            return row.cells[ColumnIndex(column)];
        };
        cell(ReportColumn::kNumber) = std::to_string(step.k);
        cell(ReportColumn::kDepartments) = words::DepartmentPair(DepartmentOf(step.departments.i),
                                                                 DepartmentOf(step.departments.j));
        cell(ReportColumn::kCorner) =
            step.corner ? format.Shortest(step.corner->x) + "; " + format.Shortest(step.corner->y)
                        : std::string(words::kNothing);
        // The same corner as in the cell above, but with at most two decimals for ordinary sizes:
        // 3.14159 stays in full there and is 3.14 here, with the format's separator.
        row.cornerRounded =
            step.corner ? Rounded(step.corner->x, format) + "; " + Rounded(step.corner->y, format)
                        : std::string(words::kNothing);
        cell(ReportColumn::kWholePlan) = step.whole
                                             ? BoxPlanText(step.whole->x, step.whole->y, format)
                                             : std::string(words::kNothing);
        cell(ReportColumn::kVerdict) = VerdictText(run, step, format);
        cell(ReportColumn::kValue) =
            step.value ? format.Shortest(*step.value) : std::string(words::kNothing);
    }
    return report;
}

// Lists the departments that stop the best plan from growing, in the order of kAllDepartments;
// empty without an optimal plan.
std::vector<exact::Department> LimitingDepartments(const Analysis& analysis) {
    std::vector<exact::Department> limits;
    const exact::Solution* solution = analysis.Optimal();
    if (solution == nullptr) return limits;
    const exact::WholePlan best = solution->best;
    for (const exact::Department d : exact::kAllDepartments) {
        // Tries one more unit of each product separately: for a best plan of (10, 4) that is (11,
        // 4) and (10, 5). Refusing either is enough, and a department refusing both is still
        // listed once.
        if (!exact::DepartmentAllows(analysis.problem, d, {best.x + 1, best.y}) ||
            !exact::DepartmentAllows(analysis.problem, d, {best.x, best.y + 1}))
            limits.push_back(d);
    }
    return limits;
}

// The report must have been made from the same analysis, since the sentences come from the one and
// the limits from the other.
std::string ChartDescription(const Analysis& analysis, const Report& report) {
    if (report.badEntry) return words::ChartNotBuilt(report.badCellText);
    // Adds a full stop only where one is missing, and leaves an empty line empty. The line is
    // taken by value so that the report stays unchanged.
    const auto sentence = [](std::string line) {
        if (!line.empty() && line.back() != '.') line += '.';
        return line;
    };
    std::string text(words::kChartIntro);
    text += ' ';
    text += sentence(report.answerLine);
    // Without a best plan the headline says why there is none.
    text += ' ';
    // An empty bestLine means MakeReport dropped it as a repeat of the headline, so the headline
    // stands in for it.
    text += sentence(report.bestLine.empty() ? report.headline : report.bestLine);
    if (const std::string limits = words::LimitedBy(LimitingDepartments(analysis));
        !limits.empty()) {
        text += ' ';
        text += limits;
    }
    if (!report.comparison.empty()) {
        text += ' ';
        text += report.comparison;
    }
    return text;
}

// Writes the report as lines followed by a tab-separated table, or for a bad entry just the title,
// note and messages. MakeReport does not set the note, so it appears only if filled in afterwards.
std::string ReportAsText(const Report& report) {
    std::string text = report.title + "\n";
    if (report.badEntry) {
        if (!report.note.empty()) text += report.note + "\n";
        return text + report.badEntryText + "\n" + report.badCellText + "\n";
    }
    // Goes through pointers to avoid copying the strings. Empty lines are left out, so a cleared
    // bestLine or a run without a stop leaves no gap.
    for (const std::string* line :
         {&report.headline, &report.note, &report.pricesLine, &report.entriesLine,
          &report.answerLine, &report.bestLine, &report.comparison, &report.stopLine})
        if (!line->empty()) text += *line + "\n";
    text += "\n";
    const auto addRow = [&text](const std::array<std::string, kReportColumns>& cells) {
        // The tab goes before each cell but the first, so no row ends in one. An empty cell still
        // gets its tab, which keeps the columns aligned.
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c == 0 ? "" : "\t") + cells[c];
        text += "\n";
    };
    addRow(report.headers);
    for (const CandidateRow& row : report.rows) addRow(row.cells);
    return text;
}

}  // namespace analysis
