#include "analysis/view.h"

#include "analysis/wording.h"

namespace analysis {

View MakeView(const plan::CellReader& cellText, const Settings& settings,
              std::string_view separator) {
    View view;
    view.analysis = Analyze(cellText, settings.prices);
    const Analysis& analysis = view.analysis;
    if (analysis.run.badCell) {
        // The bad text is read once more for its quote, after the run's own
        // copy is gone: a copy kept would add a long paste's size again.
        const std::string badEntry =
            cellText(analysis.run.badCell->column, analysis.run.badCell->row);
        view.report = MakeReport(analysis, separator, badEntry);
        view.chartDescription = ChartDescription(analysis, view.report);
        // The departments' table and the curve say why they are empty, and
        // point at the cell, as the summary does.
        view.departments.unavailable = words::DepartmentsNotBuilt(view.report.badCellText);
        view.curveModel.unavailable = words::CurveNotBuilt(view.report.badCellText);
        return view;
    }
    view.report = MakeReport(analysis, separator);
    view.chart = MakeChartModel(analysis, separator);
    view.chartDescription = ChartDescription(analysis, view.report);
    const exact::Solution& solution = *analysis.solution;
    view.stability = MakeStability(solution, analysis.problem.prices, separator);
    view.expansions = exact::Expand(analysis.problem, settings.expandPercent, solution);
    view.ranges = exact::RangeCapacities(analysis.problem, solution);
    view.departments = MakeDepartmentsTable(analysis, view.ranges, view.expansions,
                                            settings.expandPercent, separator);
    view.curve = MakeCurve(analysis.problem, settings.curve);
    view.curveModel = MakeCurveModel(view.curve, separator);
    return view;
}

std::string ViewAsText(const View& view) {
    std::string text = ReportAsText(view.report);
    if (view.report.badEntry) return text;
    // The summary's lines come first in the report's text; the what-if
    // parts follow the candidates' table.
    if (!view.stability.sentence.empty()) text += "\n" + view.stability.sentence + "\n";
    const DepartmentsTable& departments = view.departments;
    text += "\n" + departments.title + "\n";
    if (!departments.unavailable.empty()) return text + departments.unavailable + "\n";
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
