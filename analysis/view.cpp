/*
 * Builds the whole analysis view from the grid's cells and the settings, and writes it out as
 * plain text. MakeView analyses the cells once and derives the report, chart, stability,
 * departments' table and curve from that one result, or stops early with explanations when a cell
 * is bad. The curve is planned there but swept by AddCurve, at once or later, unless KeepCurve
 * takes it over from an earlier view. RefusedNote reads the finished view, so it comes last.
 */
#include "analysis/view.h"

#include "analysis/explain.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

// A scenario's name titles the report, so that pages printed from two
// scenarios are told apart.
void TitleByScenario(const Settings& settings, Report& report) {
    // Must run after MakeReport, whose result would otherwise replace the title. Without a
    // scenario name the report keeps the title it was made with.
    if (!settings.scenarioName.empty()) report.title = settings.scenarioName;
    report.note = settings.scenarioNote;
}

}  // namespace

View MakeView(const plan::CellReader& cellText, const Settings& settings) {
    View view;
    view.settings = settings;
    const Format& format = settings.format;
    view.analysis = Analyze(cellText, settings.prices, format.separator, settings.bounds);
    const Analysis& analysis = view.analysis;
    // With a bad cell there is no solution to build on, so this branch fills what can be said
    // without one and returns before the solution is dereferenced below.
    if (analysis.run.badCell) {
        // The bad text is read once more for its quote, after the run's own
        // copy is gone: a copy kept would add a long paste's size again.
        const std::string badEntry =
            cellText(analysis.run.badCell->column, analysis.run.badCell->row);
        view.report = MakeReport(analysis, format, badEntry);
        TitleByScenario(settings, view.report);
        view.chartDescription = ChartDescription(analysis, view.report);
        // The departments' table and the curve say why they are empty, and
        // point at the cell, as the summary does.
        view.departments.unavailable = words::DepartmentsNotBuilt(view.report.badCellText);
        view.curveModel.unavailable = words::CurveNotBuilt(view.report.badCellText);
        view.refusedNote = RefusedNote(view);
        return view;
    }
    view.report = MakeReport(analysis, format);
    TitleByScenario(settings, view.report);
    view.chart = MakeChartModel(analysis, format);
    view.chartDescription = ChartDescription(analysis, view.report);
    // Relies on the early return above: past it, the analysis is taken to hold a solution.
    const exact::Solution& solution = *analysis.solution;
    view.stability = MakeStability(solution, analysis.problem.prices, format);
    // The ranges are computed once and passed on to both the expansions and the departments'
    // table, so the order of these three steps matters.
    view.ranges = exact::RangeCapacities(analysis.problem, solution);
    view.expansions = ExpandOver(analysis.problem, settings.expandPercent, solution, view.ranges);
    view.departments = MakeDepartmentsTable(analysis, view.ranges, view.expansions,
                                            settings.expandPercent, format);
    // Settles what the curve will run over without computing its points. A caller can leave
    // withCurve off, show the rest of the view and add the curve afterwards.
    view.curve = PlanCurve(analysis.problem, settings.curve, format);
    if (settings.withCurve) AddCurve(view);
    // Has to follow PlanCurve, because the note quotes the range the curve is drawn over.
    view.refusedNote = RefusedNote(view);
    return view;
}

// Does nothing where no curve is defined or the curve is already swept, so one taken over by
// KeepCurve is not computed a second time.
void AddCurve(View& view) {
    if (!view.curve.defined || view.curve.swept) return;
    SweepCurve(view.curve);
    view.curveModel = MakeCurveModel(view.curve, view.settings.format);
}

// Moves the swept curve and its model out of `previous` when both views ask for the same curve,
// and `previous` must not be drawn from after that. On false neither view is changed, and AddCurve
// can still sweep the new one.
bool KeepCurve(View& view, View& previous) {
    // The request carries the separator the answers' texts are written with.
    if (!previous.curve.swept || !SameInputs(view.curve, previous.curve)) return false;
    view.curve = std::move(previous.curve);
    view.curveModel = std::move(previous.curveModel);
    return true;
}

// Gives one line for each field whose text was refused, saying why and which value the view shows
// instead. The result is empty when nothing was refused.
std::string RefusedNote(const View& view) {
    const Settings& settings = view.settings;
    const Refusals& refused = settings.refused;
    std::string note;
    // The line feed goes before each line but the first, so the note has none at its end and
    // callers add their own spacing.
    const auto add = [&note](const std::string& line) {
        note += (note.empty() ? "" : "\n") + line;
    };
    // Both prices are named together, so a refusal of either one quotes the pair in use.
    const std::string shownAtPrices =
        words::ShownAtPrices(settings.format.Prices(view.analysis.problem.prices));
    if (refused.priceA != exact::PriceError::kNone)
        add(words::RefusedField(words::PriceName(exact::Product::kA),
                                words::PriceErrorText(refused.priceA), shownAtPrices));
    if (refused.priceB != exact::PriceError::kNone)
        add(words::RefusedField(words::PriceName(exact::Product::kB),
                                words::PriceErrorText(refused.priceB), shownAtPrices));
    if (refused.expand)
        add(words::RefusedField(words::kExpansionPercentName, words::ExpandRefused(),
                                words::ShownAtPercent(settings.expandPercent)));
    const std::string shownAtOrders = words::ShownAtOrders(settings.bounds);
    for (const OrderField field : kAllOrderFields)
        if (refused.orders[Index(field)] != QuantityError::kNone)
            add(words::RefusedField(words::OrderFieldName(ProductOf(field), IsLeast(field)),
                                    words::QuantityErrorText(refused.orders[Index(field)]),
                                    shownAtOrders));
    // Without a curve (after a bad entry) there is no range shown.
    const bool curve = view.curve.defined;
    // These are the ends the curve really uses, from its request, not the texts that were refused.
    const std::string shownRange =
        curve ? words::ShownAtRange(Grouped(std::to_string(view.curve.request.from)),
                                    Grouped(std::to_string(view.curve.request.to)))
              : std::string();
    if (refused.curveFrom)
        add(words::RefusedField(words::kCurveFromName, words::CurveBoundRefused(), shownRange));
    if (refused.curveTo)
        add(words::RefusedField(words::kCurveToName, words::CurveBoundRefused(), shownRange));
    // Binding the reference is harmless for a curve over an entry; its ends are read below just
    // when the curve runs over a price.
    const PriceCurveRequest& prices = view.curve.priceRequest;
    const std::string shownPrices =
        curve && view.curve.over == CurveOver::kPrice
            ? words::ShownAtRange(settings.format.Money(prices.fromCents),
                                  settings.format.Money(prices.toCents))
            : std::string();
    if (refused.curvePriceFrom != exact::PriceError::kNone)
        add(words::RefusedField(words::kCurvePriceFromName,
                                words::PriceErrorText(refused.curvePriceFrom), shownPrices));
    if (refused.curvePriceTo != exact::PriceError::kNone)
        add(words::RefusedField(words::kCurvePriceToName,
                                words::PriceErrorText(refused.curvePriceTo), shownPrices));
    return note;
}

std::string ViewAsText(const View& view) {
    // The refusals stand first, with a blank line after them, so a reader of the pasted text knows
    // which inputs the figures rest on.
    std::string text = view.refusedNote.empty() ? std::string() : view.refusedNote + "\n\n";
    text += ReportAsText(view.report);
    // After a bad entry the later parts were not built, and the report's text already says why.
    if (view.report.badEntry) return text;
    // The summary's lines come first in the report's text; the what-if
    // parts follow the candidates' table.
    if (!view.stability.sentence.empty()) text += "\n" + view.stability.sentence + "\n";
    const DepartmentsTable& departments = view.departments;
    text += "\n" + departments.title + "\n";
    // The title is in the text by now, so the reason stands beneath it in place of the table.
    if (!departments.unavailable.empty()) return text + departments.unavailable + "\n";
    // Generic so that one lambda serves the headers and the rows. A tab goes before each cell but
    // the first, which lets a spreadsheet split the pasted line into columns.
    const auto addRow = [&text](const auto& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c == 0 ? "" : "\t") + cells[c];
        text += "\n";
    };
    addRow(departments.headers);
    for (const DepartmentRow& row : departments.rows) addRow(row.cells);
    text += departments.note + "\n";
    return text;
}

}  // namespace analysis
