#include "analysis/report.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime/arithmetic.h"
#include "platform/runtime/float_format.h"
#include "platform/runtime/number_text.h"

namespace analysis {
namespace {

using Kind = plan::Verdict::Kind;

// Names in the run's numbering (1-based) as the window shows them.
std::string Department(int d) {
    return "«" + std::string(DepartmentName(d - 1)) + "»";
}

std::string Product(int p) {
    return "«" + std::string(ProductName(p - 1)) + "»";
}

std::int64_t Entry(const ExplainedRun& run, int product, int department) {
    return static_cast<std::int64_t>(run.entries[product][department]);
}

bool Idle(const ExplainedRun& run, int d) {
    return Entry(run, plan::kProductA, d) == 0 && Entry(run, plan::kProductB, d) == 0;
}

// A plan as the box writes it: both quantities in the general format, two
// spaces between them.
std::string PlanText(double a, double b, std::string_view separator) {
    return platform::FloatToStr(a, separator) + "  " + platform::FloatToStr(b, separator);
}

std::string PlanText(const BestPlan& best) {
    return std::to_string(best.unitsA) + "  " + std::to_string(best.unitsB);
}

// 30a + 25b, twice the value, of a whole plan the run kept: both below 2^63,
// so the sum fits in 128 bits.
Int128 TwiceValue(plan::Point plan) {
    return Int128{30} * static_cast<std::int64_t>(plan.x) +
           Int128{25} * static_cast<std::int64_t>(plan.y);
}

// A load far over the limit reads best rounded ("104,13"); one that only
// just exceeds it needs every digit to show that it does at all
// ("100,00000000000000222").
std::string LoadText(platform::Extended load, std::string_view separator) {
    if (load - 100 < platform::Extended{0.01}) return ShortestText(load, separator);
    std::string text = platform::FixedText(load, 2);
    text.replace(text.find('.'), 1, separator);
    return text;
}

std::string VerdictText(const ExplainedRun& run, const CandidateStep& step,
                        std::string_view separator) {
    if (!step.error.empty()) return StopReason(run, step) + " (" + step.error + ")";
    if (!step.verdict) {
        return run.answerKind == ExplainedRun::AnswerKind::kError ? "не проверен: расчёт прерван"
                                                                  : "—";
    }
    switch (step.verdict->kind) {
        case Kind::kAdmissible:
            return run.chosen == step.k ? "допустим — ответ программы" : "допустим";
        case Kind::kNegative: {
            const bool negativeA = step.whole->x < 0;
            return "отрицательное количество " + Product(negativeA ? 1 : 2) + ": " +
                   platform::FloatToStr(negativeA ? step.whole->x : step.whole->y, separator);
        }
        case Kind::kOverloaded:
            return "перегружает " + Department(step.verdict->department) + ": " +
                   LoadText(step.verdict->load, separator) + " %";
    }
    return {};
}

std::string ComparisonText(const ExplainedRun& run, const BestPlan& best,
                           std::string_view separator) {
    if (best.status != PlanStatus::kOptimal) return {};
    const std::string bestPlan = PlanText(best);
    if (run.answerKind == ExplainedRun::AnswerKind::kError) {
        return "Расчёт прервался ошибкой, а лучший целый план " + bestPlan + " стоит " +
               FormatPlanValue(best.twiceValue, separator) + ".";
    }
    const plan::Point answer = run.chosen != 0
                                   ? *run.candidates[static_cast<std::size_t>(run.chosen - 1)].whole
                                   : plan::Point{0, 0};
    if (answer.x == static_cast<double>(best.unitsA) &&
        answer.y == static_cast<double>(best.unitsB))
        return "Ответ программы и есть лучший целый план.";
    const Int128 difference = Int128{best.twiceValue} - TwiceValue(answer);
    if (difference == 0)
        return "Ответ программы стоит столько же, сколько лучший целый план " + bestPlan + ".";
    // The run's plans are far below 2^62 in value wherever a best plan
    // exists (no negative entry), so the difference fits.
    const auto shown = static_cast<std::int64_t>(difference > 0 ? difference : -difference);
    if (difference > 0) {
        return "Программа ответила " + run.answer + ", а лучший целый план " + bestPlan +
               " даёт на " + FormatPlanValue(shown, separator) + " больше.";
    }
    // Worth more than the exact optimum: only rounding let it through.
    return "Ответ программы стоит на " + FormatPlanValue(shown, separator) +
           " больше лучшего целого плана " + bestPlan +
           ": в точных числах он нарушает предел отдела.";
}

std::string BestLine(const BestPlan& best, std::string_view separator) {
    switch (best.status) {
        case PlanStatus::kOptimal:
            return "Лучший целый план: " + PlanText(best) + ", стоимость " +
                   FormatPlanValue(best.twiceValue, separator);
        case PlanStatus::kUnbounded:
            return std::string("Лучшего целого плана нет: ") +
                   (best.unboundedA && best.unboundedB
                        ? "ни один отдел не ограничивает выпуск"
                        : "выпуск " + Product(best.unboundedA ? 1 : 2) +
                              " не ограничен ни одним отделом") +
                   ", план растёт без предела.";
        case PlanStatus::kNotApplicable:
            return "Лучший целый план не определён: " + best.reason + ".";
    }
    return {};
}

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// "5 000 000", with a no-break space between the groups.
std::string Grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, "\u00A0");
    return digits;
}

// The Russian plural of "знак" for `count`.
std::string_view CharactersWord(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return "знаков";
    if (last == 1) return "знак";
    if (last >= 2 && last <= 4) return "знака";
    return "знаков";
}

}  // namespace

std::string ShortEntry(std::string_view entry) {
    constexpr std::size_t kKept = 10;  // characters kept at each end
    std::size_t characters = 0;
    std::size_t headEnd = entry.size();  // where character kKept + 1 starts
    for (std::size_t at = 0; at < entry.size(); ++at) {
        if (IsContinuationByte(entry[at])) continue;
        if (characters == kKept) headEnd = at;
        ++characters;
    }
    if (characters <= kShortEntryLimit) return std::string(entry);
    std::size_t tailStart = entry.size();
    for (std::size_t kept = 0; kept < kKept && tailStart > 0;) {
        --tailStart;
        if (!IsContinuationByte(entry[tailStart])) ++kept;
    }
    return std::string(entry.substr(0, headEnd)) + "…" + std::string(entry.substr(tailStart)) +
           " (" + Grouped(characters) + " " + std::string(CharactersWord(characters)) + ")";
}

std::string StopReason(const ExplainedRun& run, const CandidateStep& step) {
    if (step.error.empty()) return {};
    if (step.corner) {
        // The corner exists, so truncation failed, x before y as in Dopusk.
        const double far = platform::Truncatable(step.corner->x) ? step.corner->y : step.corner->x;
        return "угол слишком далеко: координата " + ShortestText(far) +
               " не помещается в 64-битное целое";
    }
    const int i = step.departments.i;
    const int j = step.departments.j;
    if (Idle(run, i) && Idle(run, j))
        return Department(i) + " и " + Department(j) + " не работают ни над одним изделием";
    if (Idle(run, i) || Idle(run, j))
        return Department(Idle(run, i) ? i : j) + " не работает ни над одним изделием";
    // x/nA + y/nB = 1 (a term with entry 0 dropped): the lines are parallel
    // when their normals (nB, nA) are, and the same line when the entries agree.
    const std::int64_t aI = Entry(run, plan::kProductA, i);
    const std::int64_t bI = Entry(run, plan::kProductB, i);
    const std::int64_t aJ = Entry(run, plan::kProductA, j);
    const std::int64_t bJ = Entry(run, plan::kProductB, j);
    const std::string pair = Department(i) + " и " + Department(j) + ": линии ";
    if (aI == aJ && bI == bJ) return pair + "совпадают";
    if (aI * bJ == aJ * bI) return pair + "параллельны";
    return pair + "почти параллельны, их пересечение потеряно при округлении";
}

Report MakeReport(const Analysis& analysis, std::string_view separator,
                  std::optional<std::string_view> badCellEntry) {
    const ExplainedRun& run = analysis.run;
    Report report;
    report.headers = {"№", "Отделы", "Угол, как вычислен", "Целый план", "Проверка", "Стоимость"};
    if (run.badCell) {
        report.badEntry = true;
        report.badCell = run.badCell;
        report.badEntryText = run.answer;
        if (const std::size_t crlf = report.badEntryText.find("\r\n"); crlf != std::string::npos)
            report.badEntryText.replace(crlf, 2, "\n");
        report.badCellText =
            "Первая ячейка, которая не читается как целое число: " + Department(run.badCell->row) +
            ", " + std::string(ProductName(run.badCell->column - 1)) + ".";
        if (badCellEntry)
            report.badCellText += " В ней сейчас: «" + ShortEntry(*badCellEntry) + "».";
        return report;
    }

    report.entriesLine = "Мощности (Кухни А / Кухни В):";
    for (int d = 1; d <= plan::kDepartments; ++d) {
        report.entriesLine += (d == 1 ? " " : ", ") + std::string(DepartmentName(d - 1)) + " " +
                              std::to_string(Entry(run, plan::kProductA, d)) + " / " +
                              std::to_string(Entry(run, plan::kProductB, d));
    }

    if (run.answerKind == ExplainedRun::AnswerKind::kError) {
        report.answerLine = "Ответ программы: сообщение об ошибке «" + run.answer + "»";
    } else {
        const platform::Extended value =
            run.chosen != 0 ? *run.candidates[static_cast<std::size_t>(run.chosen - 1)].value : 0;
        report.answerLine =
            "Ответ программы: " + run.answer + ", стоимость " + ShortestText(value, separator);
    }
    if (analysis.best) {
        report.bestLine = BestLine(*analysis.best, separator);
        report.comparison = ComparisonText(run, *analysis.best, separator);
    }

    for (std::size_t index = 0; index < run.candidates.size(); ++index) {
        const CandidateStep& step = run.candidates[index];
        CandidateRow& row = report.rows[index];
        if (!step.error.empty()) {
            report.stopLine = "Расчёт прерван на кандидате " + std::to_string(step.k) + ": " +
                              StopReason(run, step) + " (" + step.error + ").";
        }
        row.chosen = run.chosen == step.k;
        using Outcome = CandidateRow::Outcome;
        row.outcome = !step.error.empty()                       ? Outcome::kFailed
                      : !step.verdict                           ? Outcome::kNotReached
                      : step.verdict->kind == Kind::kAdmissible ? Outcome::kKept
                                                                : Outcome::kDropped;
        const auto cell = [&row](ReportColumn column) -> std::string& {
            return row.cells[ColumnIndex(column)];
        };
        cell(ReportColumn::kNumber) = std::to_string(step.k);
        cell(ReportColumn::kDepartments) = std::string(DepartmentName(step.departments.i - 1)) +
                                           " и " +
                                           std::string(DepartmentName(step.departments.j - 1));
        cell(ReportColumn::kCorner) = step.corner ? ShortestText(step.corner->x, separator) + "; " +
                                                        ShortestText(step.corner->y, separator)
                                                  : "—";
        cell(ReportColumn::kWholePlan) =
            step.whole ? PlanText(step.whole->x, step.whole->y, separator) : "—";
        cell(ReportColumn::kVerdict) = VerdictText(run, step, separator);
        cell(ReportColumn::kValue) = step.value ? ShortestText(*step.value, separator) : "—";
    }
    return report;
}

std::string ChartDescription(const Analysis& analysis, std::string_view separator) {
    const Report report = MakeReport(analysis, separator);
    if (report.badEntry) return "График не построен: " + report.badCellText;
    const auto sentence = [](std::string line) {
        if (!line.empty() && line.back() != '.') line += '.';
        return line;
    };
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on
    // a literal + a temporary string.
    std::string text = "График допустимых планов: по горизонтали Кухни А, по вертикали Кухни В. ";
    text += sentence(report.answerLine);
    if (!report.bestLine.empty()) {
        text += ' ';
        text += sentence(report.bestLine);
    }
    if (analysis.best && analysis.best->status == PlanStatus::kOptimal) {
        const Capacities entries = CapacitiesOf(analysis.run.entries);
        const std::int64_t a = analysis.best->unitsA;
        const std::int64_t b = analysis.best->unitsB;
        std::vector<std::string> limits;
        for (int d = 0; d < kDepartmentCount; ++d) {
            // This department alone: the others' entries 0 allow everything.
            Capacities alone{};
            for (int product = 0; product < kProductCount; ++product)
                alone[product][d] = entries[product][d];
            if (!Allows(alone, a + 1, b) || !Allows(alone, a, b + 1))
                limits.push_back(Department(d + 1));
        }
        if (limits.size() == 1) {
            text += " Его ограничивает отдел " + limits.front() + ".";
        } else if (!limits.empty()) {
            text += " Его ограничивают отделы ";
            for (std::size_t i = 0; i < limits.size(); ++i)
                text += (i == 0 ? "" : i + 1 == limits.size() ? " и " : ", ") + limits[i];
            text += ".";
        }
    }
    if (!report.comparison.empty()) text += " " + report.comparison;
    return text;
}

std::string ReportAsText(const Report& report) {
    std::string text = "Разбор расчёта\n";
    if (report.badEntry) return text + report.badEntryText + "\n" + report.badCellText + "\n";
    for (const std::string* line : {&report.entriesLine, &report.answerLine, &report.bestLine,
                                    &report.comparison, &report.stopLine})
        if (!line->empty()) text += *line + "\n";
    text += "\n";
    const auto addRow = [&text](const std::array<std::string, kReportColumns>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) text += (c == 0 ? "" : "\t") + cells[c];
        text += "\n";
    };
    addRow(report.headers);
    for (const CandidateRow& row : report.rows) addRow(row.cells);
    return text;
}

}  // namespace analysis
