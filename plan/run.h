#pragma once

// One press of the Calculate button: from the eight cell texts to the result.

#include <functional>
#include <string>
#include <string_view>

namespace plan {

// The text of data cell (column, row) of the grid; column 1..2 is the product,
// row 1..4 the department.
using CellReader = std::function<std::string(int column, int row)>;

// Shown, instead of any result, for the first cell that is not an integer.
inline constexpr std::string_view kBadEntryMessage = "Введены не корректные\r\nначальные данные.";

// The three stages a run calls, in this order. The window passes its own
// methods (which call the stages of stages.h); everyone else the stages.
struct Stages {
    std::function<void()> nahTo4ek;
    std::function<void()> dopusk;
    std::function<void()> maximum;
};

// Reads the cells in the order column 1 rows 1..4, then column 2; on the
// first text that does not convert, shows kBadEntryMessage and returns.
// Otherwise converts the entries to percentages and runs the three stages,
// the last of which shows the result. Arithmetic errors leave as EZeroDivide
// or EInvalidOp. Never writes a cell.
void RunCalculation(const CellReader& cellText, const Stages& stages);

// RunCalculation with the stages of stages.h.
void RunCalculation(const CellReader& cellText);

// Replaces every nonzero Coef entry n by 100/n (0 stays 0), product A first.
void ConvertToPercentages();

}  // namespace plan
