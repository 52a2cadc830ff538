// Painting the analysis chart, as the window does after each key typed into
// the grid and as the PNG export does, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <string>

#include "analysis/chart_model.h"
#include "plan/run.h"
#include "window/plan_chart.h"

namespace {

using Cells = std::array<std::string, 8>;

void PaintOver(benchmark::State& state, const Cells& cells) {
    PlanChart chart;
    chart.SetModel(
        analysis::MakeChartModel(analysis::Analyze(plan::ReaderOf(cells)), analysis::Format{"."}),
        analysis::Format{"."});
    QImage image(760, 460, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.Render(painter, QRectF(0, 0, 760, 460));
        painter.end();
        benchmark::ClobberMemory();
    }
}

// About 1200 whole plans dotted, all six corners in view.
void BM_PaintWorkedExample(benchmark::State& state) {
    PaintOver(state, {"61", "85", "32", "0", "60", "51", "0", "37"});
}
BENCHMARK(BM_PaintWorkedExample)->Unit(benchmark::kMicrosecond);

// Corners outside the view, marked at its edge; too few pixels for dots.
void BM_PaintZeroAnswer(benchmark::State& state) {
    PaintOver(state, {"59", "107", "85", "14", "101", "115", "51", "46"});
}
BENCHMARK(BM_PaintZeroAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
