#pragma once

// The words of the analysis window's what-if parts: the best plan at the
// user's prices and how far each price may move before it changes, what
// more capacity in one department would bring, why a price was refused, and
// what the curve over one entry shows at a point. Russian, Qt-free, every
// number with the decimal separator passed in, as in report.h.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/explain.h"
#include "analysis/sweep.h"
#include "exact/whatif.h"

namespace analysis {

// Why a price text was refused, short enough to stand beside its field
// ("не больше двух знаков после запятой"); empty for kNone.
std::string PriceErrorText(exact::PriceError error);

// The entries of a run that read all eight cells, as the exact engine takes
// them.
exact::Entries ExactEntriesOf(const plan::Coefficients& entries);

// A whole plan as the box writes one: "32  28".
std::string WholePlanText(const exact::WholePlan& plan);

// A fraction for a sentence: exact when it has at most three decimals
// ("12,5"), else rounded to three with "≈" before it ("≈28,525").
std::string FractionText(const exact::Fraction& value, std::string_view separator);

struct WhatIfSummary {
    // Both empty at the program's prices, where the report's own lines say it.
    // "Лучший целый план при ценах 20 и 10,5: 40  10, стоимость 905"
    std::string bestLine;
    // "Ответ программы выбран при её ценах 15 и 12,5; при ценах 20 и 10,5 он
    // стоит 800."
    std::string pricesNote;
    // How far each price may move, in one sentence; empty without a best plan.
    std::string stability;
    // The same with the exact fractions, for a tooltip.
    std::string stabilityExact;
};

WhatIfSummary MakeWhatIfSummary(const ExplainedRun& run, const exact::Problem& problem,
                                const exact::Solution& solution, std::string_view separator);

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

ExpansionTable MakeExpansionTable(
    const exact::Solution& solution,
    const std::array<std::optional<exact::Expansion>, exact::kDepartments>& expansion,
    std::int32_t percent, std::string_view separator);

// "Штамповка, Кухни А": an entry named by its row and column labels.
std::string EntryName(exact::Product product, exact::Department department);

// What the curve shows at one point, for its tooltip: "Штамповка, Кухни А =
// 70\nОтвет программы: 32  28, стоимость 830\nЛучший целый план: 880".
std::string SweepPointText(const SweepRequest& request, const SweepPoint& point,
                           std::string_view separator);

// The short name of a legacy error for the gap it leaves in the curve.
std::string LegacyGapText(SweepPoint::Legacy legacy);

}  // namespace analysis
