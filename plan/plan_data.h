#pragma once

// The plan data: the one shared state of a calculation.
//
// How a click becomes a message box:
//   1. RunCalculation (run.h) reads the eight cell texts, column 1 rows 1..4
//      then column 2, converts each to an integer and stores it in Coef; a bad
//      text shows the bad-entry message and ends the run;
//   2. each nonzero entry n becomes the percentage 100/n of its department's
//      capacity that one unit takes;
//   3. NahTo4ek (stages.h) intersects the limit lines of every pair of
//      departments into the six candidates PointX/PointY;
//   4. Dopusk cuts them to whole units and replaces every inadmissible one by
//      (0, 0);
//   5. Maximum picks the most valuable candidate and shows it.
// The window runs steps 3 to 5 through its own methods of the same names.
// What happens to one candidate in steps 3 to 5 (its corner, truncation,
// admissibility test and value) is written once, in candidate.h, so that the
// analysis can explain a run with the very same arithmetic.
// Division by zero and invalid operations leave the run as EZeroDivide or
// EInvalidOp (platform/runtime/exceptions.h) for the caller to report.
//
// The data is module-level and lives for the whole program; every run
// rewrites all of it before reading it, so nothing carries over between runs.

#include <array>
#include <cassert>

namespace plan {

// A fixed-size array indexed from 1 to N, as every array of the calculation
// is: products 1..2, departments 1..4, candidates 1..6.
template <typename T, int N>
class OneBased {
  public:
    constexpr T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return items_[static_cast<std::size_t>(i - 1)];
    }

  private:
    std::array<T, N> items_{};
};

inline constexpr int kProducts = 2;     // 1: kitchens A (grid column 1), 2: kitchens B (column 2)
inline constexpr int kDepartments = 4;  // grid rows 1..4: stamping, finishing, assembly A, B
inline constexpr int kCandidates = 6;   // one per pair of departments
// The grid's data cells, one entry per product and department.
inline constexpr int kEntries = kProducts * kDepartments;

inline constexpr int kProductA = 1;
inline constexpr int kProductB = 2;

// A table of one value per product and department, product-major.
using Coefficients = OneBased<OneBased<double, kDepartments>, kProducts>;

// Coef[p][d]: first the entered integers (as exact doubles), after the
// conversion the percentage of department d's capacity that one unit of
// product p takes (0: the department does not limit that product).
extern Coefficients Coef;

// Candidate plan k: PointX[k] units of product A, PointY[k] units of B.
extern OneBased<double, kCandidates> PointX;
extern OneBased<double, kCandidates> PointY;

// The pair of departments (i, j) whose limit lines meet in candidate k; all
// pairs with i < j in lexicographic order.
struct DepartmentPair {
    int i;
    int j;
};
inline constexpr OneBased<DepartmentPair, kCandidates> kCandidatePairs = [] {
    OneBased<DepartmentPair, kCandidates> pairs;
    int k = 1;
    for (int i = 1; i <= kDepartments; ++i)
        for (int j = i + 1; j <= kDepartments; ++j) pairs[k++] = {i, j};
    return pairs;
}();

}  // namespace plan
