/*
 * Puts two scenarios' views side by side as a table, a comparing sentence, a list of differences
 * and one chart covering both. Compare condenses each view into a Side once, and the helpers then
 * work from the two Sides and the views behind them. Sentence has to run before MakeCompareChart,
 * because its text becomes part of the chart's description. ComparisonAsText and
 * LayOutCompareChart are later steps that need just the finished comparison or its chart, not the
 * views.
 */
#include "analysis/compare.h"

#include <algorithm>

#include "analysis/report.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

// Indexed like the cells and chart regions: slot 0 goes with Compare's first view and slot 1 with
// its second, so a change of order here would swap the letters in the texts.
constexpr std::array<std::string_view, kScenarios> kLetters = {words::kScenarioA,
                                                               words::kScenarioB};

// What one scenario has to say, read once from its view.
struct Side {
    // Borrowed from Compare's argument, as optimal is from the solution inside it, so the view has
    // to outlive the Side.
    const View* view = nullptr;
    bool bad = false;
    const exact::Solution* optimal = nullptr;  // with a best whole plan
    std::string noBestReason;                  // without one (and no bad entry)
    // Both lists are filled only together with optimal and are empty in the other cases.
    std::vector<exact::Department> limiting;
    std::vector<exact::Department> bottlenecks;
};

// A bad entry or an absent solution returns early, with optimal null and the reason and both lists
// empty. Readers of a Side therefore test bad first: a null optimal alone does not tell a bad
// entry from a problem without a best plan.
Side Read(const View& view) {
    Side side;
    side.view = &view;
    const Analysis& analysis = view.analysis;
    side.bad = analysis.run.badCell.has_value();
    if (side.bad || !analysis.solution) return side;
    const exact::Solution& solution = *analysis.solution;
    switch (solution.status) {
        case exact::Status::kOptimal:
            side.optimal = &solution;
            side.limiting = LimitingDepartments(analysis);
            for (const DepartmentRow& row : view.departments.rows)
                if (row.bottleneck) side.bottlenecks.push_back(row.department);
            break;
        case exact::Status::kUnbounded:
            // With both flags set there is no single product to name, so nullopt is passed.
            // Otherwise the flagged one is named: unboundedA false and unboundedB true gives kB.
            side.noBestReason = words::CompareUnboundedReason(
                solution.unboundedA && solution.unboundedB
                    ? std::nullopt
                    : std::optional(solution.unboundedA ? exact::Product::kA : exact::Product::kB));
            break;
        case exact::Status::kNotApplicable:
            side.noBestReason =
                words::NegativeEntryReason(solution.negativeDepartment, solution.negativeProduct);
            break;
        case exact::Status::kInfeasible:
            side.noBestReason = InfeasibleReason(analysis, view.settings.format);
            break;
    }
    return side;
}

// Tries three sources in turn: the fixed text for a bad entry, the plan from AnswerOf, then the
// run's own text. Differences compares the results as strings, so equal answers must come out as
// equal text.
std::string AnswerText(const View& view) {
    const ExplainedRun& run = view.analysis.run;
    if (run.badCell) return std::string(words::kCompareBadEntry);
    if (const auto plan = AnswerOf(run)) return PlanText(*plan);
    // The error report as the box shows it, without its full stop.
    std::string text = run.answer;
    // Drops one full stop at most, so "x.." would become "x.". The empty test has to come first,
    // since back() on an empty string is undefined.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// An empty list becomes the placeholder and not an empty string, so a cell or sentence built from
// it still shows something.
std::string QuotedList(const std::vector<exact::Department>& departments) {
    if (departments.empty()) return std::string(words::kNothing);
    std::vector<std::string> names;
    names.reserve(departments.size());
    for (const exact::Department d : departments) names.push_back(words::Quoted(d));
    return words::List(names);
}

// The departments in `of` that are not in `besides`.
std::vector<exact::Department> Without(const std::vector<exact::Department>& of,
                                       const std::vector<exact::Department>& besides) {
    // Keeps the order of `of`: {1, 2, 3} without {2} gives {1, 3}.
    std::vector<exact::Department> out;
    for (const exact::Department d : of)
        if (std::find(besides.begin(), besides.end(), d) == besides.end()) out.push_back(d);
    return out;
}

// The caller must have checked side.bad: badCell is dereferenced here without a test, and Read
// sets bad exactly when it holds a value.
std::string BadSentence(const Side& side, std::string_view letter) {
    const plan::CellAddress cell = *side.view->analysis.run.badCell;
    return words::CompareBadScenario(letter, DepartmentOf(cell.row), ProductOf(cell.column));
}

// Goes through bad entries, then missing best plans, then two best plans. The order matters: a bad
// side also has a null optimal, and would otherwise be reported as having no best plan, with an
// empty reason.
std::string Sentence(const Side& a, const Side& b, const Format& format) {
    if (a.bad && b.bad) return std::string(words::kCompareBothBad);
    if (a.bad) return BadSentence(a, kLetters[0]);
    if (b.bad) return BadSentence(b, kLetters[1]);
    if (!a.optimal && !b.optimal)
        return words::CompareNoBest(kLetters[0], a.noBestReason) + " " +
               words::CompareNoBest(kLetters[1], b.noBestReason);
    if (!a.optimal || !b.optimal) {
        // One return serves both cases. If the second scenario lacks the plan, aMissing is false,
        // so missing is b with letter 1 and other is a with letter 0.
        const bool aMissing = !a.optimal;
        const Side& missing = aMissing ? a : b;
        const Side& other = aMissing ? b : a;
        return words::CompareNoBestAgainst(
            kLetters[aMissing ? 0 : 1], missing.noBestReason, kLetters[aMissing ? 1 : 0],
            PlanText(other.optimal->best), format.Money(other.optimal->valueCents));
    }
    const exact::Solution& sa = *a.optimal;
    const exact::Solution& sb = *b.optimal;
    const std::string planB = PlanText(sb.best);
    // Different plans can have the same value, so equal values still need the plans themselves
    // compared.
    if (sa.valueCents == sb.valueCents) {
        if (sa.best == sb.best) return words::CompareSamePlan(planB, format.Money(sb.valueCents));
        return words::CompareSameValueOtherPlan(kLetters[1], planB, format.Money(sb.valueCents));
    }
    // Equal values have returned above, so false means strictly less. With the first plan limited
    // by {1, 2} and the second by {2, 3}, a higher value picks {1} below and a lower one {3}.
    const bool more = sb.valueCents > sa.valueCents;
    // Less value: what limits Б's plan and not А's limits sooner; more: what
    // limited А's and no longer limits Б's, later.
    const std::vector<exact::Department> changed =
        more ? Without(a.limiting, b.limiting) : Without(b.limiting, a.limiting);
    // Subtracts the smaller value from the larger, so the amount is positive and `more` alone
    // carries the direction: 83000 against 78500 cents gives 4500 with more false.
    const std::int64_t by = more ? sb.valueCents - sa.valueCents : sa.valueCents - sb.valueCents;
    return words::CompareBestPlans(kLetters[1], planB, format.Money(by), more, changed);
}

// Lines come in a fixed order: entries, prices, answers, bottlenecks. Prices and answers are
// compared even when an entry is bad, while entries need two good sides and bottlenecks two
// optimal ones.
std::vector<std::string> Differences(const Side& a, const Side& b, const Format& format) {
    std::vector<std::string> out;
    const View& va = *a.view;
    const View& vb = *b.view;
    if (!a.bad && !b.bad) {
        std::vector<std::string> changes;
        for (const exact::Department d : exact::kAllDepartments)
            for (const exact::Product p : exact::kAllProducts) {
                const std::int32_t from = exact::EntryOf(va.analysis.problem.entries, p, d);
                const std::int32_t to = exact::EntryOf(vb.analysis.problem.entries, p, d);
                if (from != to)
                    changes.push_back(words::CompareEntryChange(d, p, Grouped(std::to_string(from)),
                                                                Grouped(std::to_string(to))));
            }
        // Two good sides get a line here even when no entry changed, so the result can be empty
        // only when a side is bad.
        out.push_back(changes.empty() ? std::string(words::kCompareSameEntries)
                                      : words::CompareEntries(kLetters[1], changes));
    }
    const exact::Prices& pa = va.analysis.problem.prices;
    const exact::Prices& pb = vb.analysis.problem.prices;
    if (pa != pb) out.push_back(words::ComparePrices(format.Prices(pa), format.Prices(pb)));
    const std::string answerA = AnswerText(va);
    const std::string answerB = AnswerText(vb);
    if (answerA != answerB) out.push_back(words::CompareAnswers(answerA, answerB));
    // The lists are compared element by element, order included. Read fills both in the order of
    // the table's rows, so equal sets match as long as both tables list the departments alike.
    if (a.optimal && b.optimal && a.bottlenecks != b.bottlenecks)
        out.push_back(
            words::CompareBottlenecks(QuotedList(a.bottlenecks), QuotedList(b.bottlenecks)));
    return out;
}

void AddRow(Comparison& comparison, std::string label, std::string a, std::string b) {
    CompareRow row;
    row.label = std::move(label);
    // Has to come before the moves on the next line, which leave a and b with unspecified
    // contents.
    row.differs = a != b;
    row.cells = {std::move(a), std::move(b)};
    comparison.rows.push_back(std::move(row));
}

// Tests bad first, as Sentence does, because a bad side has no reason to put into the cell.
std::string BestText(const Side& side) {
    if (side.bad) return std::string(words::kCompareBadEntry);
    if (side.optimal) return PlanText(side.optimal->best);
    return words::CompareNoBestCell(side.noBestReason);
}

// A department's cell of one scenario's table, or a dash where it has none.
std::string DepartmentCell(const View& view, exact::Department department,
                           DepartmentColumn column) {
    for (const DepartmentRow& row : view.departments.rows)
        if (row.department == department) return row.cells[ColumnIndex(column)];
    return std::string(words::kNothing);
}

// The smallest rectangle holding both: low edges take the minimum, high edges the maximum. Spans
// of 0 to 40 and 10 to 60 join to 0 to 60.
WorldRect Union(const WorldRect& a, const WorldRect& b) {
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.bottom, b.bottom),
            std::max(a.top, b.top)};
}

// Walks the sides once, widening the common view and filling the region of the same index. A side
// without a chart keeps its name and colours but gets a note in place of a polygon, so the regions
// stay in step with kLetters.
std::optional<CompareChart> MakeCompareChart(const std::array<const Side*, kScenarios>& sides,
                                             const Format& format, const std::string& sentence) {
    const std::array<palette::Colour, kScenarios> fills = {palette::kScenarioAFill,
                                                           palette::kScenarioBFill};
    const std::array<palette::Colour, kScenarios> outlines = {palette::kScenarioA,
                                                              palette::kScenarioB};
    CompareChart chart;
    std::optional<WorldRect> view;
    for (std::size_t s = 0; s < kScenarios; ++s) {
        const View& v = *sides[s]->view;
        CompareRegion& region = chart.regions[s];
        region.name = std::string(kLetters[s]);
        region.fill = fills[s];
        region.outline = outlines[s];
        if (!v.chart) {
            chart.notes.push_back(words::CompareNoRegion(kLetters[s], words::kCompareBadEntry));
            continue;
        }
        // The first chart found sets the view and a later one widens it. Starting from a default
        // rectangle could pull in an area that neither scenario shows.
        view = view ? Union(*view, v.chart->view) : v.chart->view;
        region.polygon = v.chart->region;
        region.unbounded = v.chart->regionUnboundedA || v.chart->regionUnboundedB;
        // Emptiness is tested before unboundedness, so a region with nothing to draw is explained
        // by the scenario's own reason.
        if (region.polygon.empty())
            chart.notes.push_back(words::CompareNoRegion(kLetters[s], sides[s]->noBestReason));
        else if (region.unbounded)
            chart.notes.push_back(words::CompareRegionUnbounded(kLetters[s]));
        chart.legend.push_back(
            {LegendSymbol::kRegion, words::CompareLegendRegion(kLetters[s]), {}, false});
        // For a side without an optimal plan region.best stays empty, which makes
        // LayOutCompareChart skip its mark and label.
        if (sides[s]->optimal) {
            const std::string plan = PlanText(sides[s]->optimal->best);
            region.best = v.chart->best;
            region.bestLabel = words::CompareBestLabel(kLetters[s], plan);
            chart.legend.push_back(
                {LegendSymbol::kBest, words::CompareLegendBest(kLetters[s], plan), {}, false});
        }
    }
    if (!view) return std::nullopt;
    // Needs the finished loop: while the first region is handled, the second chart has not yet
    // widened the view, and a mark tested then could wrongly count as outside.
    chart.view = *view;
    // A mark outside its own scenario's view may lie inside the wider one.
    for (CompareRegion& region : chart.regions)
        if (region.best) region.best->inside = chart.view.Contains(region.best->at);
    chart.title = words::CompareChartTitle(format.Prices(sides[0]->view->analysis.problem.prices),
                                           format.Prices(sides[1]->view->analysis.problem.prices));
    chart.description = words::CompareChartDescription(sentence);
    return chart;
}

}  // namespace

Comparison Compare(const View& a, const View& b, std::string_view nameA, std::string_view nameB) {
    const Format& format = a.settings.format;
    const Side sa = Read(a);
    const Side sb = Read(b);
    Comparison comparison;
    comparison.title = std::string(words::kCompareTitle);
    comparison.headers = {std::string(), words::ScenarioHeader(kLetters[0], nameA),
                          words::ScenarioHeader(kLetters[1], nameB)};
    AddRow(comparison, std::string(words::kCompareAnswer), AnswerText(a), AnswerText(b));
    AddRow(comparison, std::string(words::kComparePrices), format.Prices(a.analysis.problem.prices),
           format.Prices(b.analysis.problem.prices));
    AddRow(comparison, std::string(words::kCompareBest), BestText(sa), BestText(sb));
    const auto value = [&format](const Side& side) {
        return side.optimal ? format.Money(side.optimal->valueCents) : std::string(words::kNothing);
    };
    AddRow(comparison, std::string(words::kCompareValue), value(sa), value(sb));
    for (const exact::Department d : exact::kAllDepartments) {
        AddRow(comparison, words::CompareLoad(d), DepartmentCell(a, d, DepartmentColumn::kLoadBest),
               DepartmentCell(b, d, DepartmentColumn::kLoadBest));
        AddRow(comparison, words::CompareRange(d), DepartmentCell(a, d, DepartmentColumn::kRange),
               DepartmentCell(b, d, DepartmentColumn::kRange));
    }
    // A side without a best plan and an optimal one with an empty list show the same placeholder,
    // so AddRow does not mark such a pair as different.
    const auto listed = [](const Side& side, const std::vector<exact::Department>& list) {
        return side.optimal ? QuotedList(list) : std::string(words::kNothing);
    };
    AddRow(comparison, std::string(words::kCompareLimiting), listed(sa, sa.limiting),
           listed(sb, sb.limiting));
    AddRow(comparison, std::string(words::kCompareBottleneck), listed(sa, sa.bottlenecks),
           listed(sb, sb.bottlenecks));
    comparison.sentence = Sentence(sa, sb, format);
    comparison.differences = Differences(sa, sb, format);
    comparison.chart = MakeCompareChart({&sa, &sb}, format, comparison.sentence);
    return comparison;
}

std::string ComparisonAsText(const Comparison& comparison) {
    std::string text = comparison.title + "\n\n" + comparison.sentence + "\n";
    for (const std::string& line : comparison.differences) text += line + "\n";
    text += "\n";
    // Puts the tab before each cell but the first, so no line ends in one. The first header from
    // Compare is empty, so the header line starts with a tab and the scenario names stand over
    // their columns.
    const auto addRow = [&text](const auto& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c == 0 ? "" : "\t") + cells[c];
        text += "\n";
    };
    addRow(comparison.headers);
    for (const CompareRow& row : comparison.rows)
        addRow(std::array<std::string, 1 + kScenarios>{row.label, row.cells[0], row.cells[1]});
    return text;
}

ChartPicture LayOutCompareChart(const CompareChart& chart, double width, double height,
                                double pixelSize, const Format& format) {
    // The frame comes first because its plot area is the basis for both the pixel transform and
    // the label placer.
    ChartPicture out = ChartFrame(chart.view, width, height, pixelSize, format);
    const PixelTransform transform(out.plot, chart.view);
    LabelPlacer placer(out.plot, pixelSize);
    // Both marks are reserved before the first label is requested, so that a label is not offered
    // the space of the other region's mark.
    for (const CompareRegion& region : chart.regions) {
        if (!region.best) continue;
        const PixelPoint at = transform.ToPixel(region.best->at);
        // A square centred on the mark, with sides of twice kBestBlocked. If that were 8, a mark
        // at (100, 50) would reserve 92 to 108 across and 42 to 58 down.
        placer.TakeForGood(
            {at.x - kBestBlocked, at.y - kBestBlocked, 2 * kBestBlocked, 2 * kBestBlocked});
    }
    for (const CompareRegion& region : chart.regions)
        if (region.best)
            placer.ForMark(region.bestLabel, region.outline, transform.ToPixel(region.best->at),
                           kBestRadius);
    out.labels = placer.Place();
    return out;
}

}  // namespace analysis
