#pragma once

// One press of the Calculate button: from the eight cell texts to the result.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "plan/plan_data.h"

namespace plan {

// The text of data cell (column, row) of the grid; column 1..2 is the product,
// row 1..4 the department.
using CellReader = std::function<std::string(int column, int row)>;

// Where data cell (column, row) stands among eight texts kept in the order a
// run reads them: column 1 rows 1..4, then column 2.
constexpr std::size_t CellIndex(int column, int row) {
    return static_cast<std::size_t>(column - 1) * kDepartments + static_cast<std::size_t>(row - 1);
}

// A reader of eight texts kept in reading order (any indexable container of
// things a std::string can be made from). `texts` must outlive the reader.
template <typename Texts>
CellReader ReaderOf(const Texts& texts) {
    return [&texts](int column, int row) { return std::string(texts[CellIndex(column, row)]); };
}

// Shown, instead of any result, for the first cell that is not an integer.
inline constexpr std::string_view kBadEntryMessage = "Введены не корректные\r\nначальные данные.";

// The three stages a run calls, in this order: those of stages.h, or the
// window's methods of the same names.
struct Stages {
    std::function<void()> nahTo4ek;
    std::function<void()> dopusk;
    std::function<void()> maximum;
};

// The stages of stages.h.
const Stages& PlanStages();

struct CellAddress {
    int column;
    int row;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// Converts the cell texts in reading order, storing each entry as an exact
// double in `entries`, and stops at the first text that is not an integer:
// that cell is returned, and the entries after it keep their old values.
std::optional<CellAddress> ReadEntries(const CellReader& cellText, Coefficients& entries);

// Replaces every entry n other than 0 by the percentage 100/n, product A first.
void ConvertToPercentages(Coefficients& entries);

// Reads the cells into Coef; on the first text that does not convert, shows
// kBadEntryMessage and returns. Otherwise converts the entries to
// percentages and runs the three stages, the last of which shows the result.
// Arithmetic errors leave as EZeroDivide or EInvalidOp. Never writes a cell.
void RunCalculation(const CellReader& cellText, const Stages& stages);

}  // namespace plan
