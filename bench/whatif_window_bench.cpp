// The analysis window at work: the view made after each key typed into the
// grid or a price field (the explained run, the report, the exact solution,
// the chart model and its description, the departments' table with the
// capacity ranges and a curve of 1,000 points), the same shown by the
// window's panels, and painting the chart with its hull and the curve, on
// Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "analysis/view.h"
#include "plan/run.h"
#include "window/analysis_window.h"
#include "window/chart_page.h"
#include "window/curve_chart.h"
#include "window/main_window.h"
#include "window/plan_chart.h"
#include "window/summary_panel.h"

namespace {

using Cells = std::array<std::string, 8>;

// Entries random below 2^31; made once so that the generator is not timed.
std::vector<Cells> RandomGrids() {
    std::mt19937 random(2026);
    std::vector<Cells> grids(64);
    for (Cells& grid : grids)
        for (std::string& cell : grid) cell = std::to_string(random() >> 1);
    return grids;
}

const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

// Random prices from 0,01 to 1 000 000, as a user might type them.
exact::Prices RandomPrices(std::mt19937& random) {
    return {static_cast<std::int64_t>(random() % exact::kMaxPriceCents) + 1,
            static_cast<std::int64_t>(random() % exact::kMaxPriceCents) + 1};
}

// Everything the window works out for one key, without touching a widget.
void BM_WorkPerKey(benchmark::State& state, const std::vector<Cells>& grids,
                   const analysis::CurveChoice& curve) {
    std::mt19937 random(7);
    analysis::Settings settings;
    settings.curve = curve;
    // The curve as when its tab is shown.
    settings.withCurve = true;
    settings.format.separator = ",";
    std::size_t i = 0;
    for (auto _ : state) {
        settings.prices = RandomPrices(random);
        analysis::View view = analysis::MakeView(plan::ReaderOf(grids[i]), settings);
        benchmark::DoNotOptimize(view);
        i = (i + 1) % grids.size();
    }
}

void BM_WorkPerKeyRandom32Bit(benchmark::State& state) {
    // Half to twice a random entry: always 1,000 points.
    BM_WorkPerKey(state, RandomGrids(), {});
}
BENCHMARK(BM_WorkPerKeyRandom32Bit)->Unit(benchmark::kMillisecond);

void BM_WorkPerKeyWorkedExample(benchmark::State& state) {
    // Stamping's entry for kitchens A from 0 to 100,000: 1,000 points.
    analysis::CurveChoice curve;
    curve.from = 0;
    curve.to = 100'000;
    BM_WorkPerKey(state, {kWorkedExample}, curve);
}
BENCHMARK(BM_WorkPerKeyWorkedExample)->Unit(benchmark::kMillisecond);

// The same shown by the window's panels: the widgets' texts and models set too.
void BM_PanelsPerKeyRandom32Bit(benchmark::State& state) {
    SummaryPanel summary(",");
    ChartPage page;
    const std::vector<Cells> grids = RandomGrids();
    analysis::Settings settings;
    settings.format = {","};
    std::size_t i = 0;
    for (auto _ : state) {
        const analysis::View view = analysis::MakeView(plan::ReaderOf(grids[i]), settings);
        summary.Show(view);
        page.Show(view);
        i = (i + 1) % grids.size();
    }
}
BENCHMARK(BM_PanelsPerKeyRandom32Bit)->Unit(benchmark::kMillisecond);

// One key typed into the grid with the analysis window open: the cell's new
// text reaches the window, which works everything out again and sets every
// widget's text, model and chart (painting comes after, below).
void BM_WindowPerKeyRandom32Bit(benchmark::State& state) {
    TForm1 form;
    form.ShowAnalysis();
    const std::vector<Cells> grids = RandomGrids();
    for (std::size_t cell = 0; cell < 8; ++cell)
        form.StringGrid1->SetCells(static_cast<int>(cell / 4) + 1, static_cast<int>(cell % 4) + 1,
                                   QString::fromStdString(grids[0][cell]));
    std::size_t i = 0;
    for (auto _ : state) {
        // One entry changes per key, as when a user types.
        form.StringGrid1->SetCells(1, 1, QString::fromStdString(grids[i][0]));
        i = (i + 1) % grids.size();
    }
    benchmark::DoNotOptimize(form.Analysis()->ReportText());
}
BENCHMARK(BM_WindowPerKeyRandom32Bit)->Unit(benchmark::kMillisecond);

// The chart with its hull and the curve of 1,000 points, painted as the
// window paints them after a key.
void BM_PaintChartAndCurve(benchmark::State& state, const Cells& cells, exact::Prices prices) {
    analysis::Settings settings;
    settings.prices = prices;
    settings.format.separator = ",";
    settings.withCurve = true;
    const analysis::View view = analysis::MakeView(plan::ReaderOf(cells), settings);
    PlanChart chart;
    chart.SetModel(view.chart, analysis::Format{","});
    CurveChart curve;
    curve.SetCurve(view.curve, view.curveModel, analysis::Format{","});
    QImage chartImage(760, 460, QImage::Format_ARGB32_Premultiplied);
    QImage curveImage(760, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter chartPainter(&chartImage);
        chart.Render(chartPainter, QRectF(0, 0, 760, 460));
        chartPainter.end();
        QPainter curvePainter(&curveImage);
        curve.Render(curvePainter, QRectF(0, 0, 760, 320));
        curvePainter.end();
        benchmark::ClobberMemory();
    }
}

void BM_PaintWorkedExampleOtherPrices(benchmark::State& state) {
    BM_PaintChartAndCurve(state, kWorkedExample, {1000, 1250});
}
BENCHMARK(BM_PaintWorkedExampleOtherPrices)->Unit(benchmark::kMillisecond);

void BM_PaintRandom32Bit(benchmark::State& state) {
    BM_PaintChartAndCurve(state, RandomGrids().front(), analysis::kProgramPrices);
}
BENCHMARK(BM_PaintRandom32Bit)->Unit(benchmark::kMillisecond);

}  // namespace
