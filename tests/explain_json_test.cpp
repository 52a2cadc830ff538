// The JSON of --explain is written into the last line's document in place;
// whatever the shapes of the lines before, a line must come out exactly as it
// would from a fresh document. The what-if members are added to what was
// there before without changing a byte of it at the program's own prices.

#include "tools/explain_json.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "analysis/explain.h"
#include "plan/run.h"
#include "tools/batch.h"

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

TEST(ExplainWriterTest, ReusedDocumentWritesWhatAFreshOneWrites) {
    const std::array<batch::WhatIfOptions, 3> options = {{
        {},
        {{2000, 1050}, 25},
        {{1, exact::kMaxPriceCents}, 1000},
    }};
    std::mt19937 rng(7);
    for (const batch::WhatIfOptions& option : options) {
        batch::Explainer reused(option);
        for (int n = 0; n < 1500; ++n) {
            const std::string line = Line(RandomCells(rng));
            std::string written;
            ASSERT_TRUE(reused.Append(line, written));
            // ExplainCase starts from a fresh document every time.
            ASSERT_EQ(written, batch::ExplainCase(line, option)) << line;
        }
    }
}

// What batch::Explainer gives the writer for one line.
batch::WhatIf WhatIfFor(const std::optional<analysis::BestPlan>& best,
                        const analysis::ExplainedRun& run, const batch::WhatIfOptions& options) {
    batch::WhatIf whatIf;
    whatIf.prices = options.prices;
    whatIf.expandPercent = options.expandPercent;
    if (best && best->status == analysis::PlanStatus::kOptimal) {
        exact::Problem problem;
        const analysis::Capacities entries = analysis::CapacitiesOf(run.entries);
        for (std::size_t p = 0; p < entries.size(); ++p)
            for (std::size_t d = 0; d < entries[p].size(); ++d)
                problem.entries[p][d] = entries[p][d];
        problem.prices = options.prices;
        whatIf.solution = exact::Solve(problem);
        whatIf.expansion = exact::Expand(problem, options.expandPercent);
    }
    return whatIf;
}

// The line is written directly, not through the library's serializer; it
// must be the library's dump of the same document to the byte: numbers in
// its format, texts escaped as it escapes them.
TEST(ExplainWriterTest, WrittenLineIsTheLibrarysDumpOfTheDocument) {
    std::mt19937 rng(5);
    batch::ExplainWriter writer;
    const auto dump = [](const nlohmann::ordered_json& document) {
        return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    };
    for (int n = 0; n < 3000; ++n) {
        const Cells cells = RandomCells(rng);
        const analysis::ExplainedRun run = analysis::ExplainRun(plan::ReaderOf(cells));
        std::optional<analysis::BestPlan> best;
        if (!run.badCell) best = analysis::FindBestPlan(analysis::CapacitiesOf(run.entries));
        const batch::WhatIfOptions options{{static_cast<std::int64_t>(rng() % 3000 + 1),
                                            static_cast<std::int64_t>(rng() % 3000 + 1)},
                                           static_cast<std::int32_t>(rng() % 1000 + 1)};
        const batch::WhatIf whatIf = WhatIfFor(best, run, options);
        const std::string line = writer.Line(run, best, whatIf);
        ASSERT_EQ(line, dump(writer.Document(run, best, whatIf))) << Line(cells);
        // Without the exact solution, as before the what-if members.
        ASSERT_EQ(writer.Line(run, best, batch::WhatIf{}),
                  dump(writer.Document(run, best, batch::WhatIf{})));
    }
    // Every character the texts could hold: quotes, backslashes, each
    // control character, Cyrillic.
    analysis::ExplainedRun run =
        analysis::ExplainRun(plan::ReaderOf(Cells{"61", "85", "32", "0", "60", "51", "0", "37"}));
    for (int c = 0; c < 0x20; ++c) run.answer += static_cast<char>(c);
    run.answer += "\"\\/\x7f Введены не корректные\r\nначальные данные.";
    run.candidates[0].error = run.answer;
    EXPECT_EQ(writer.Line(run, std::nullopt, batch::WhatIf{}),
              dump(writer.Document(run, std::nullopt, batch::WhatIf{})));
    // Doubles at the edges of the writer's shortcut for whole numbers: the
    // sign of zero, the last whole number in plain notation and the first in
    // exponent notation, negatives, fractions next to whole numbers.
    const std::array<double, 16> kEdges = {0.0,   -0.0,        1.0,  -1.0,  16.0,     0.5,
                                           -0.5,  1e15 - 1,    1e15, -1e15, 1e15 + 2, 0x1p53,
                                           1e300, 1 + 0x1p-52, 1e-7, -16.0};
    for (std::size_t k = 0; k < kEdges.size(); k += 2) {
        run.percentages[1][1] = kEdges[k];
        run.candidates[0].corner = plan::Point{kEdges[k + 1], kEdges[k]};
        EXPECT_EQ(writer.Line(run, std::nullopt, batch::WhatIf{}),
                  dump(writer.Document(run, std::nullopt, batch::WhatIf{})))
            << kEdges[k] << " " << kEdges[k + 1];
    }
}

// The object without the what-if members, as it was written before they
// came; `solved`: the best plan's own what-if members must be there.
nlohmann::ordered_json WithoutWhatIf(nlohmann::ordered_json object, bool solved) {
    EXPECT_TRUE(object.contains("prices") && object.contains("expand_percent"));
    object.erase("prices");
    object.erase("expand_percent");
    nlohmann::ordered_json& best = object["best_whole_plan"];
    if (solved && best.is_object() && best["status"] == "optimal") {
        for (const char* key : {"value_text", "price_range_a", "price_range_b",
                                "fractional_optimum", "integer_hull", "expansion"}) {
            EXPECT_TRUE(best.contains(key)) << key;
            best.erase(key);
        }
    }
    return object;
}

TEST(ExplainWriterTest, OwnPricesKeepEveryEarlierMemberByteForByte) {
    std::mt19937 rng(11);
    // Without an exact solution the writer takes the best plan's members
    // from analysis::FindBestPlan, as --explain did before the what-if ones.
    batch::ExplainWriter before;
    for (int n = 0; n < 3000; ++n) {
        const Cells cells = RandomCells(rng);
        const std::string line = Line(cells);
        const analysis::ExplainedRun run = analysis::ExplainRun(plan::ReaderOf(cells));
        std::optional<analysis::BestPlan> best;
        if (!run.badCell) best = analysis::FindBestPlan(analysis::CapacitiesOf(run.entries));
        const std::string old = before.Line(run, best, batch::WhatIf{});

        const std::optional<std::string> now = batch::ExplainCase(line);
        ASSERT_TRUE(now);
        const auto object = nlohmann::ordered_json::parse(*now);
        ASSERT_EQ(object["prices"], (nlohmann::ordered_json{{"a", "15"}, {"b", "12.5"}}));
        ASSERT_EQ(object["expand_percent"], 10);
        // Same keys in the same order, same numbers written the same way.
        ASSERT_EQ(WithoutWhatIf(object, true).dump(),
                  WithoutWhatIf(nlohmann::ordered_json::parse(old), false).dump())
            << line;
        ASSERT_EQ(now->substr(0, now->find("\"best_whole_plan\"")),
                  old.substr(0, old.find("\"best_whole_plan\"")));
    }
}

}  // namespace
