#pragma once

// The departments' table: for each department, the share of its capacity
// that the best whole plan and the program's answer use, its slack, how far
// its capacity may move before the best plan changes and which plan comes
// then, and what E % more capacity there would bring; with a verdict in
// words. A sensitivity report of the capacities for whole plans, at the
// analysis's prices. Qt-free; the words come from wording.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/explain.h"
#include "analysis/numbers.h"
#include "exact/whatif.h"

namespace analysis {

enum class DepartmentColumn {
    kName,        // "Штамповка"
    kLoadBest,    // the best plan's load: "99,13 %"
    kLoadAnswer,  // the program's answer's load
    kSlack,       // what the best plan leaves: "0,87 %"
    kRange,       // "от 99,13 до 100,79 %": the best plan stays best
    kNext,        // the plan at the range's end and its gain: "32  29 (+12,5)"
    kExpansion,   // E % more here: "32  31 (+37,5)"
    kVerdict,     // in words
};
inline constexpr int kDepartmentColumns = 8;

constexpr std::size_t ColumnIndex(DepartmentColumn column) {
    return static_cast<std::size_t>(column);
}

struct DepartmentRow {
    exact::Department department = exact::Department::kStamping;
    std::array<std::string, kDepartmentColumns> cells;
    // The exact numbers behind the rounded cells, for a tooltip.
    std::array<std::string, kDepartmentColumns> exact;
    bool idle = false;        // works on nothing
    bool limitsBest = false;  // one more unit of either product would overload it
    bool bottleneck = false;  // E % more gains most here (and something)
};

struct DepartmentsTable {
    std::string title;  // names the prices and the units
    std::array<std::string, kDepartmentColumns> headers;
    // Four rows in grid order; empty without a best plan.
    std::vector<DepartmentRow> rows;
    // Why there are no rows, or empty.
    std::string unavailable;
    // What the table's words mean ("узкое место", the range).
    std::string note;
};

// The E box's text as a percentage: digits, a '+', '-' or '−' before them
// and a '%' after them allowed, spaces around; from kMinChangePercent to
// kMaxExpandPercent, not 0. Empty for anything else (words::ExpandRefused says
// why), so that a front end keeps its last good value meanwhile.
std::optional<std::int32_t> ParseExpandPercent(std::string_view text);

DepartmentsTable MakeDepartmentsTable(const Analysis& analysis, const exact::CapacityRanges& ranges,
                                      const exact::Expansions& expansions,
                                      std::int32_t expandPercent, const Format& format);

}  // namespace analysis
