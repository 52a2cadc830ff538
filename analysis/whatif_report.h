#pragma once

// What the analysis says of the what-if questions: how far each price may
// move before the best plan changes, and what the curve over one entry
// shows at a point (what more capacity would bring is in departments.h). Qt-free;
// the words come from wording.h, every number in the Format passed in.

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
                        const Format& format);

// What the curve shows at one point, for its tooltip: "Штамповка, Кухни А =
// 70\nОтвет программы: 32  28, стоимость 830\nЛучший целый план: стоимость 880".
std::string SweepPointText(const SweepRequest& request, const SweepPoint& point,
                           const Format& format);

// Why a point of the curve has no best plan, for a status other than
// kOptimal (empty for that): the tooltip's words and the CSV file's.
std::string_view NoBestPlanText(exact::Status status);

// The short name of a legacy error for the gap it leaves in the curve.
std::string_view LegacyGapText(SweepPoint::Legacy legacy);

}  // namespace analysis
