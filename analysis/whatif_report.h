#pragma once

// What the analysis says of the what-if questions: how far each price may
// move before the best plan changes, what more capacity in one department
// would bring, and what the curve over one entry shows at a point. Qt-free;
// the words come from wording.h, every number with the decimal separator
// passed in.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers.h"
#include "analysis/sweep.h"
#include "exact/whatif.h"

namespace analysis {

struct Stability {
    // How far each price may move, in one sentence; empty without a best plan.
    std::string sentence;
    // The same with the exact fractions, for a tooltip.
    std::string exact;
};

Stability MakeStability(const exact::Solution& solution, const exact::Prices& prices,
                        std::string_view separator);

inline constexpr int kExpansionColumns = 4;

struct ExpansionRow {
    // Department, best whole plan, gain, note ("узкое место", "ничего не
    // ограничивает", "").
    std::array<std::string, kExpansionColumns> cells;
    bool bottleneck = false;
    bool limitsNothing = false;
};

struct ExpansionTable {
    std::string title;  // "Если добавить мощности: +10 % одному отделу"
    std::array<std::string, kExpansionColumns> headers;
    // Four rows, grid order; empty when there is no best plan to compare with.
    std::vector<ExpansionRow> rows;
    // Why there are no rows, or empty.
    std::string unavailable;
};

ExpansionTable MakeExpansionTable(const exact::Solution& solution,
                                  const exact::Expansions& expansion, std::int32_t percent,
                                  std::string_view separator);

// What the curve shows at one point, for its tooltip: "Штамповка, Кухни А =
// 70\nОтвет программы: 32  28, стоимость 830\nЛучший целый план: стоимость 880".
std::string SweepPointText(const SweepRequest& request, const SweepPoint& point,
                           std::string_view separator);

// The short name of a legacy error for the gap it leaves in the curve.
std::string_view LegacyGapText(SweepPoint::Legacy legacy);

}  // namespace analysis
