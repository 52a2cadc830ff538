#pragma once

// What the analysis says of a run: a summary that puts the program's answer
// beside the best whole plan at the analysis's prices, and a table of the six
// candidates. Qt-free, so that the texts can be tested without a window; the
// words come from wording.h. Every number is written in the Format passed
// in (the window passes the result box's separator).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/explain.h"
#include "analysis/numbers.h"

namespace analysis {

// The table's columns, left to right.
enum class ReportColumn {
    kNumber,       // "№": the candidate, 1 to 6
    kDepartments,  // the two departments whose lines cross
    kCorner,       // the corner as stored
    kWholePlan,    // the whole plan as the box would write it
    kVerdict,      // kept or dropped, and why, in words
    kValue,        // the value Maximum compares
};
inline constexpr int kReportColumns = 6;

constexpr std::size_t ColumnIndex(ReportColumn column) {
    return static_cast<std::size_t>(column);
}

struct CandidateRow {
    // One text per ReportColumn.
    std::array<std::string, kReportColumns> cells;
    // The corner rounded to two decimals, for paper: "23,46; 36,92".
    std::string cornerRounded;
    bool chosen = false;  // the candidate whose plan the box shows
    enum class Outcome {
        kKept,        // its whole plan passed the test
        kDropped,     // negative or overloading a department
        kFailed,      // the run ended here with an error
        kNotReached,  // the run ended before testing it
    };
    Outcome outcome = Outcome::kNotReached;
};

struct Report {
    // The bad-entry message as the box shows it (one line break) and the
    // cell that caused it; the rest below is then empty.
    bool badEntry = false;
    std::string badEntryText;
    std::optional<plan::CellAddress> badCell;
    // "Первая ячейка, которая …: «Отделка», Кухни В. В ней сейчас: «6O»."
    std::string badCellText;

    // The report's title: the open scenario's name, else the analysis's
    // own; and the scenario's note, said under the headline (empty when no
    // scenario is open or it has none).
    std::string title;
    std::string note;

    // One sentence for a manager: the best plan at the analysis's prices,
    // its value, and what the program's answer brings at the same prices.
    std::string headline;
    // "Цены: Кухни А 15, Кухни В 12,5 — цены программы".
    std::string pricesLine;
    std::string entriesLine;  // the eight entries, department by department
    // "Ответ программы: 32  28, стоимость 830"; at other prices valued at
    // them, its own prices named.
    std::string answerLine;
    // "Лучший целый план: 32  28, стоимость 830", at other prices "Лучший
    // целый план при ценах 20 и 10,5: …". Empty where the headline already
    // says it (there is no best plan).
    std::string bestLine;
    // One sentence on how the two compare at the same prices, e.g.
    // "Программа ответила 19  19, а лучший целый план 20  19 даёт на 15
    // больше."
    std::string comparison;
    // Where and why the run ended, if it ended at an error.
    std::string stopLine;

    // Above the table: its values are at the program's own prices.
    std::string candidatesTitle;
    std::array<std::string, kReportColumns> headers;
    std::array<CandidateRow, plan::kCandidates> rows;
};

// Why the run ended at `step`, in words about the departments:
// "«Штамповка» и «Отделка»: линии параллельны", "«Сборка B» не работает ни
// над одним изделием", "угол слишком далеко: координата не помещается в
// 64-битное целое". Empty for a step without an error.
std::string StopReason(const ExplainedRun& run, const CandidateStep& step);

// `badCellEntry`, the text of the cell that stopped the run, if known, is
// quoted in badCellText, shortened as ShortEntry does.
Report MakeReport(const Analysis& analysis, const Format& format,
                  std::optional<std::string_view> badCellEntry = std::nullopt);

// An entry as the analysis quotes it: whole up to kShortEntryLimit
// characters; a longer one as its first and last ten characters around an
// ellipsis, with its length: "1111111111…1111111111 (5 000 000 знаков)", the
// thousands grouped with a no-break space (U+00A0). Characters are code
// points of the UTF-8 text; a text that is not valid UTF-8 counts by bytes
// where it is broken.
inline constexpr std::size_t kShortEntryLimit = 40;
std::string ShortEntry(std::string_view entry);

// The departments that limit the best whole plan: those that one more unit
// of either product would overload. Empty without a best plan.
std::vector<exact::Department> LimitingDepartments(const Analysis& analysis);

// What the chart shows, in words, for a screen reader: the program's
// answer, the best whole plan and the departments that limit it, and how the
// two compare: the summary of `report`, made from `analysis`.
std::string ChartDescription(const Analysis& analysis, const Report& report);

// The summary lines, then the table with a TAB between cells, for the
// clipboard.
std::string ReportAsText(const Report& report);

}  // namespace analysis
