// Opening a scenario file in the window and showing its analysis: the file
// read and checked, the grid and the fields filled, one view made, every
// panel set and the window painted, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>

#include "analysis/scenario.h"
#include "window/analysis_window.h"
#include "window/main_window.h"

namespace {

// Two scenarios the window goes back and forth between, so that every open
// changes the grid: the worked example at the program's prices, and a
// random 32-bit grid at other prices with a range of the curve set.
struct Files {
    QTemporaryDir dir;
    QString first;
    QString second;
};

Files& ScenarioFiles() {
    static Files files = [] {
        Files f;
        analysis::Scenario worked;
        worked.name = "Март";
        worked.cells = {"61", "85", "32", "0", "60", "51", "0", "37"};
        analysis::Scenario random = worked;
        std::mt19937 generator(2026);
        for (std::string& cell : random.cells) cell = std::to_string(generator() >> 1);
        random.name = "Апрель";
        random.note = "пресс в ремонте";
        random.priceA = "18";
        random.priceB = "11,40";
        random.expandPercent = 25;
        random.curve.product = exact::Product::kB;
        random.curve.department = exact::Department::kFinishing;
        random.curve.from = 1000;
        random.curve.to = 2000000;
        f.first = f.dir.filePath(QStringLiteral("worked.kitchenplan"));
        f.second = f.dir.filePath(QStringLiteral("random.kitchenplan"));
        for (const auto& [path, scenario] :
             {std::pair{f.first, worked}, std::pair{f.second, random}}) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(analysis::WriteScenario(scenario)));
        }
        return f;
    }();
    return files;
}

// With the analysis window open, as after a first open: a file opened and
// the window painted.
void BM_OpenScenarioAndPaint(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.ShowAnalysis();
    const Files& files = ScenarioFiles();
    bool first = true;
    for (auto _ : state) {
        if (!form.OpenScenarioFile(first ? files.first : files.second))
            state.SkipWithError("refused");
        first = !first;
        // What a screen shows: every panel laid out and painted.
        const QPixmap shown = form.Analysis()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}
BENCHMARK(BM_OpenScenarioAndPaint)->Unit(benchmark::kMillisecond);

// `kitchenplan FILE` and the first open from the grid's menu: the analysis
// window made too.
void BM_OpenScenarioFirstTime(benchmark::State& state) {
    const Files& files = ScenarioFiles();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!form->OpenScenarioFile(files.second)) state.SkipWithError("refused");
        const QPixmap shown = form->Analysis()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScenarioFirstTime)->Unit(benchmark::kMillisecond);

// The floor of the above: the analysis window made and painted for the
// grid's eight "0", without a file.
void BM_ShowAnalysisFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        state.ResumeTiming();
        form->ShowAnalysis();
        const QPixmap shown = form->Analysis()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowAnalysisFirstTime)->Unit(benchmark::kMillisecond);

}  // namespace
