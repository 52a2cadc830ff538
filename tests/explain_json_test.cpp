// The JSON of --explain is written into the last line's document in place;
// whatever the shapes of the lines before, a line must come out exactly as it
// would from a fresh document.

#include "tools/explain_json.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "analysis/explain.h"
#include "plan/run.h"

namespace {

using Cells = std::array<std::string, 8>;

std::string Written(batch::ExplainWriter& writer, const Cells& cells) {
    const analysis::ExplainedRun run = analysis::ExplainRun(plan::ReaderOf(cells));
    std::optional<analysis::BestPlan> best;
    if (!run.badCell) best = analysis::FindBestPlan(analysis::CapacitiesOf(run.entries));
    return writer.Line(run, best);
}

TEST(ExplainWriterTest, ReusedDocumentWritesWhatAFreshOneWrites) {
    // Lines of every shape in a random order: results, overloads, errors at
    // every pair, bad entries, and best plans optimal, unbounded (A, B or
    // both) and not applicable.
    const std::array<const char*, 12> entries = {"0",  "0",   "1",  "7",   "22", "61",
                                                 "85", "150", "-1", "-37", "x",  "2147483647"};
    std::mt19937 rng(7);
    batch::ExplainWriter reused;
    for (int n = 0; n < 4000; ++n) {
        Cells cells;
        for (std::string& cell : cells) cell = entries[rng() % entries.size()];
        batch::ExplainWriter fresh;
        ASSERT_EQ(Written(reused, cells), Written(fresh, cells)) << testing::PrintToString(cells);
    }
}

}  // namespace
