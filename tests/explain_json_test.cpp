// The line --explain writes is written directly, not through the JSON
// library; it must be the library's dump of the same object to the byte
// (numbers in its format, texts escaped as it escapes them), whatever the
// lines before it, at any what-if settings.

#include "tools/explain_json.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/explain.h"
#include "plan/run.h"
#include "tests/explain_reference.h"
#include "tools/batch.h"
#include "tools/json_writer.h"

namespace {

using Cells = std::array<std::string, 8>;

std::string Line(const Cells& cells) {
    std::string line;
    for (const std::string& cell : cells) line += (line.empty() ? "" : "\t") + cell;
    return line;
}

// Lines of every shape in a random order: results, overloads, errors at
// every pair, bad entries, and best plans optimal, unbounded (A, B or both)
// and not applicable; hulls and expansions of every length.
Cells RandomCells(std::mt19937& rng) {
    static const std::array<const char*, 12> kEntries = {
        "0", "0", "1", "7", "22", "61", "85", "150", "-1", "-37", "x", "2147483647"};
    Cells cells;
    for (std::string& cell : cells) cell = kEntries[rng() % kEntries.size()];
    return cells;
}

// What batch::Explainer gives the writer for one line.
batch::WhatIf WhatIfFor(const analysis::Analysis& analysis, std::int32_t expandPercent) {
    batch::WhatIf whatIf;
    whatIf.expandPercent = expandPercent;
    if (const exact::Solution* solution = analysis.Optimal()) {
        whatIf.expansion = exact::Expand(analysis.problem, expandPercent, *solution);
        whatIf.ranges = exact::RangeCapacities(analysis.problem, *solution);
    }
    return whatIf;
}

std::string Written(batch::ExplainWriter& writer, const analysis::Analysis& analysis,
                    const batch::WhatIf& whatIf) {
    std::string line;
    writer.Append(analysis, whatIf, line);
    return line;
}

TEST(ExplainWriterTest, WrittenLineIsTheLibrarysDumpOfTheSameObject) {
    std::mt19937 rng(5);
    batch::ExplainWriter writer;  // one for all lines, as in the program
    for (int n = 0; n < 3000; ++n) {
        const Cells cells = RandomCells(rng);
        const exact::Prices prices{static_cast<std::int64_t>(rng() % 3000 + 1),
                                   static_cast<std::int64_t>(rng() % 3000 + 1)};
        const auto percent = static_cast<std::int32_t>(rng() % exact::kMaxExpandPercent + 1);
        const analysis::Analysis analysis = analysis::Analyze(plan::ReaderOf(cells), prices);
        batch::WhatIf whatIf = WhatIfFor(analysis, percent);
        // Bounds echoed at both ends of their range, or absent.
        static const std::array<std::optional<std::int32_t>, 4> kBounds = {
            std::nullopt, 0, 40, std::numeric_limits<std::int32_t>::max()};
        for (auto* q :
             {&whatIf.least[0], &whatIf.least[1], &whatIf.greatest[0], &whatIf.greatest[1]})
            *q = kBounds[rng() % kBounds.size()];
        ASSERT_EQ(Written(writer, analysis, whatIf), reference::ExplainLine(analysis, whatIf))
            << Line(cells);
    }
    // Every character the texts could hold: quotes, backslashes, each
    // control character, Cyrillic.
    analysis::Analysis analysis =
        analysis::Analyze(plan::ReaderOf(Cells{"61", "85", "32", "0", "60", "51", "0", "37"}));
    analysis::ExplainedRun& run = analysis.run;
    for (int c = 0; c < 0x20; ++c) run.answer += static_cast<char>(c);
    run.answer += "\"\\/\x7f Введены не корректные\r\nначальные данные.";
    run.candidates[0].error = run.answer;
    const batch::WhatIf whatIf = WhatIfFor(analysis, exact::kDefaultExpandPercent);
    EXPECT_EQ(Written(writer, analysis, whatIf), reference::ExplainLine(analysis, whatIf));
    // Doubles at the edges of the writer's shortcut for whole numbers: the
    // sign of zero, the last whole number in plain notation and the first in
    // exponent notation, negatives, fractions next to whole numbers.
    const std::array<double, 16> kEdges = {0.0,   -0.0,        1.0,  -1.0,  16.0,     0.5,
                                           -0.5,  1e15 - 1,    1e15, -1e15, 1e15 + 2, 0x1p53,
                                           1e300, 1 + 0x1p-52, 1e-7, -16.0};
    for (std::size_t k = 0; k < kEdges.size(); k += 2) {
        run.percentages[1][1] = kEdges[k];
        run.candidates[0].corner = plan::Point{kEdges[k + 1], kEdges[k]};
        EXPECT_EQ(Written(writer, analysis, whatIf), reference::ExplainLine(analysis, whatIf))
            << kEdges[k] << " " << kEdges[k + 1];
    }
}

// The price curve's member, asked for: the library's dump of the same
// object on every kind of line, and the worked example's by hand (23  37
// best until A sells for 12,5, then 32  28; the answer 32  28 throughout).
TEST(ExplainWriterTest, PriceCurveIsTheLibrarysDumpAndTheHandWorkedPieces) {
    std::mt19937 rng(28);
    batch::ExplainWriter writer;
    for (int n = 0; n < 600; ++n) {
        const Cells cells = RandomCells(rng);
        const exact::Prices prices{static_cast<std::int64_t>(rng() % 3000 + 1),
                                   static_cast<std::int64_t>(rng() % 3000 + 1)};
        const analysis::Analysis analysis = analysis::Analyze(plan::ReaderOf(cells), prices);
        batch::WhatIf whatIf = WhatIfFor(analysis, exact::kDefaultExpandPercent);
        whatIf.priceCurveAsked = true;
        if (!analysis.run.badCell) {
            analysis::PriceCurveRequest& request = whatIf.priceRequest.emplace();
            request.entries = analysis.problem.entries;
            request.prices = prices;
            request.product = rng() % 2 == 0 ? exact::Product::kA : exact::Product::kB;
            request.fromCents = rng() % 1000 + 1;
            request.toCents = request.fromCents + rng() % 5000;
            whatIf.priceCurve = analysis::SweepPrices(request);
        }
        ASSERT_EQ(Written(writer, analysis, whatIf), reference::ExplainLine(analysis, whatIf))
            << Line(cells);
    }

    batch::WhatIfOptions options;
    options.priceCurve = exact::Product::kA;
    const std::string line = Line(Cells{"61", "85", "32", "0", "60", "51", "0", "37"});
    const auto written = batch::ExplainCase(line, options);
    ASSERT_TRUE(written);
    const nlohmann::json curve = nlohmann::json::parse(*written)["price_curve"];
    EXPECT_EQ(curve, nlohmann::json::parse(R"({"price": "a", "from": "15/2", "to": "30",
        "answer": {"x": 32, "y": 28, "value_from": "590", "value_to": "1310"},
        "best": {"status": "optimal", "pieces": [
            {"from": "15/2", "to": "25/2", "x": 23, "y": 37, "value_from": "635", "value_to": "750"},
            {"from": "25/2", "to": "30", "x": 32, "y": 28, "value_from": "750", "value_to": "1310"}]}})"));
    // With the orders kept: at most 30 A cuts 32  28 off.
    options.greatest[0] = 30;
    options.priceFrom = 1250;
    options.priceTo = 1250;
    const nlohmann::json bounded =
        nlohmann::json::parse(*batch::ExplainCase(line, options))["price_curve"]["best"];
    ASSERT_EQ(bounded["pieces"].size(), 1u);
    EXPECT_EQ(bounded["pieces"][0]["x"], 30);
    EXPECT_EQ(bounded["pieces"][0]["y"], 30);
    // Not asked: no member, the line as it always was.
    EXPECT_FALSE(nlohmann::json::parse(*batch::ExplainCase(line)).contains("price_curve"));
    // After a bad entry: null.
    options = {};
    options.priceCurve = exact::Product::kB;
    EXPECT_TRUE(nlohmann::json::parse(*batch::ExplainCase(
        Line(Cells{"6O", "85", "32", "0", "60", "51", "0", "37"}), options))["price_curve"]
                    .is_null());
}

TEST(ExplainWriterTest, AnExplainerReusedAcrossLinesWritesWhatAFreshOneWrites) {
    const std::array<batch::WhatIfOptions, 3> options = {{
        {},
        {{2000, 1050}, 25},
        {{exact::kMinPriceCents, exact::kMaxPriceCents}, exact::kMaxExpandPercent},
    }};
    std::mt19937 rng(7);
    for (const batch::WhatIfOptions& option : options) {
        batch::Explainer reused(option);
        for (int n = 0; n < 1500; ++n) {
            const std::string line = Line(RandomCells(rng));
            std::string written;
            ASSERT_TRUE(reused.Append(line, written));
            // ExplainCase starts from a fresh explainer every time.
            ASSERT_EQ(written, batch::ExplainCase(line, option)) << line;
        }
    }
}

}  // namespace

// The texts of doubles kept from line to line: each must be the library's
// text of exactly that double, also when far more doubles than the cache
// holds pass through it and share its slots, when one comes back after
// others took its slot, and at the edges of the whole-number shortcut.
TEST(DoubleTextsTest, EveryDoubleComesOutAsTheLibraryWritesIt) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  1e15 - 1,
                                  1e15,
                                  1e15 + 2,
                                  0x1p53,
                                  1e300,
                                  -1e-300,
                                  5e-324,
                                  1 + 0x1p-52,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Percentages of many entries, and neighbours that differ in the last
    // bit only: thousands of distinct doubles for a few hundred slots.
    for (int entry = -3000; entry <= 3000; ++entry) {
        if (entry == 0) continue;
        const double percent = 100.0 / entry;
        values.push_back(percent);
        values.push_back(std::nextafter(percent, 0.0));
    }
    std::mt19937_64 rng(11);
    for (int n = 0; n < 20000; ++n) values.push_back(values[rng() % values.size()]);

    batch::DoubleTexts cache;
    std::string buffer;
    for (const double value : values) {
        batch::Writer w(buffer);
        w.Open('[');
        w.Double(value, cache);
        w.Double(value, cache);  // the second straight from the cache
        w.Close(']');
        const nlohmann::json same = std::isfinite(value) ? nlohmann::json(value) : nullptr;
        ASSERT_EQ(w.Written(), nlohmann::json::array({same, same}).dump()) << value;
    }
}
