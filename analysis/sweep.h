#pragma once

// The data of a curve over one entry: as that entry runs through a range of
// whole values, the program's answer (the run as its box would show it,
// chosen at the program's own prices) and the best whole plan, both valued
// at the chosen prices. The window draws it; nothing here draws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/program_prices.h"
#include "exact/whatif.h"

namespace analysis {

// How many values of the entry a curve takes at most.
inline constexpr int kCurvePoints = 1000;

struct SweepRequest {
    exact::Entries entries{};  // the other seven entries as they are now
    exact::Prices prices = kProgramPrices;
    exact::Product product = exact::Product::kA;
    exact::Department department = exact::Department::kStamping;
    std::int32_t from = 0;  // whole values of that entry, from <= to
    std::int32_t to = 100;
    int maxPoints = kCurvePoints;  // at most this many values, evenly spread, both ends included
    std::string separator = ".";   // the box's decimal separator, for the answers' texts
    friend bool operator==(const SweepRequest&, const SweepRequest&) = default;
};

struct SweepPoint {
    std::int32_t entry = 0;

    // The legacy run's outcome for these entries.
    enum class Legacy { kMessage, kZeroDivide, kInvalidOp };
    Legacy legacy = Legacy::kMessage;
    std::string legacyText;  // the box's text: "32  28", or the error report's text
    // kMessage: the answer's plan and its value at the request's prices
    // (empty where it passes 64 bits, as only a negative entry allows).
    exact::WholePlan legacyPlan;
    std::optional<std::int64_t> legacyValueCents;

    exact::Status bestStatus = exact::Status::kOptimal;
    exact::WholePlan bestPlan;        // kOptimal only
    std::int64_t bestValueCents = 0;  // kOptimal only
};

struct ExplainedRun;
// How the run ended: its box, or which error report.
SweepPoint::Legacy LegacyOf(const ExplainedRun& run);

// Every value of the range when it holds at most maxPoints, else maxPoints
// values from `from` to `to`, increasing, evenly spread and distinct.
std::vector<SweepPoint> Sweep(const SweepRequest& request);

}  // namespace analysis
