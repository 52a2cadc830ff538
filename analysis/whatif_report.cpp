#include "analysis/whatif_report.h"

#include <algorithm>
#include <functional>

#include "analysis/best_plan.h"

namespace analysis {
namespace {

std::string PricesText(const exact::Prices& prices, std::string_view separator) {
    return exact::FormatCents(prices.centsA, separator) + " и " +
           exact::FormatCents(prices.centsB, separator);
}

std::string ProductText(exact::Product product) {
    return std::string(ProductName(static_cast<int>(product)));
}

// "от 12,5 без верхней границы", "от 0 до 15".
std::string RangeText(const exact::PriceRange& range,
                      const std::function<std::string(const exact::Fraction&)>& number) {
    std::string text = "от " + number(range.low);
    text += range.high ? " до " + number(*range.high) : " без верхней границы";
    return text;
}

std::string StabilitySentence(const exact::Solution& solution, const exact::Prices& prices,
                              std::string_view separator,
                              const std::function<std::string(const exact::Fraction&)>& number) {
    return "План " + WholePlanText(solution.best) + " остаётся лучшим при цене " +
           ProductText(exact::Product::kA) + " " + RangeText(solution.rangeA, number) + " (" +
           ProductText(exact::Product::kB) + " по " + exact::FormatCents(prices.centsB, separator) +
           ") и при цене " + ProductText(exact::Product::kB) + " " +
           RangeText(solution.rangeB, number) + " (" + ProductText(exact::Product::kA) + " по " +
           exact::FormatCents(prices.centsA, separator) + ").";
}

}  // namespace

std::string PriceErrorText(exact::PriceError error) {
    switch (error) {
        case exact::PriceError::kNone:
            return {};
        case exact::PriceError::kEmpty:
            return "введите цену";
        case exact::PriceError::kNotANumber:
            return "не число: только цифры и одна запятая или точка";
        case exact::PriceError::kTooManyDecimals:
            return "не больше двух знаков после запятой";
        case exact::PriceError::kNotPositive:
            return "цена должна быть больше 0";
        case exact::PriceError::kTooLarge:
            return "не больше 1 000 000";
    }
    return {};
}

exact::Entries ExactEntriesOf(const plan::Coefficients& entries) {
    const Capacities capacities = CapacitiesOf(entries);
    exact::Entries result{};
    for (int p = 0; p < exact::kProducts; ++p)
        for (int d = 0; d < exact::kDepartments; ++d)
            result[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)] =
                capacities[static_cast<std::size_t>(p)][static_cast<std::size_t>(d)];
    return result;
}

std::string WholePlanText(const exact::WholePlan& plan) {
    return std::to_string(plan.x) + "  " + std::to_string(plan.y);
}

std::string FractionText(const exact::Fraction& value, std::string_view separator) {
    const std::string rounded = value.ToDecimal(3, separator);
    // Exact when the denominator divides 1000: only 2s and 5s, at most three of each.
    std::int64_t denominator = 0;
    const std::string& digits = value.Denominator();
    if (digits.size() <= 4) denominator = std::stoll(digits);
    const bool exact = denominator != 0 && 1000 % denominator == 0;
    return exact ? rounded : "≈" + rounded;
}

WhatIfSummary MakeWhatIfSummary(const ExplainedRun& run, const exact::Problem& problem,
                                const exact::Solution& solution, std::string_view separator) {
    WhatIfSummary summary;
    const bool ownPrices = problem.prices == exact::kLegacyPrices;
    const std::string prices = PricesText(problem.prices, separator);
    if (!ownPrices && solution.status == exact::Status::kOptimal) {
        summary.bestLine = "Лучший целый план при ценах " + prices + ": " +
                           WholePlanText(solution.best) + ", стоимость " +
                           exact::FormatCents(solution.valueCents, separator);
    }
    if (!ownPrices) {
        summary.pricesNote =
            "Ответ программы выбран при её ценах " + PricesText(exact::kLegacyPrices, separator);
        if (run.answerKind == ExplainedRun::AnswerKind::kMessage) {
            exact::WholePlan answer;
            if (run.chosen != 0) {
                const plan::Point& whole =
                    *run.candidates[static_cast<std::size_t>(run.chosen - 1)].whole;
                answer = {static_cast<std::int64_t>(whole.x), static_cast<std::int64_t>(whole.y)};
            }
            // Both quantities of a kept plan fit in 32 bits and prices stay
            // below 10^8 cents, so the value fits in 64 bits.
            const std::int64_t cents =
                answer.x * problem.prices.centsA + answer.y * problem.prices.centsB;
            summary.pricesNote +=
                "; при ценах " + prices + " он стоит " + exact::FormatCents(cents, separator);
        }
        summary.pricesNote += ".";
    }
    if (solution.status == exact::Status::kOptimal) {
        summary.stability = StabilitySentence(
            solution, problem.prices, separator,
            [separator](const exact::Fraction& f) { return FractionText(f, separator); });
        const auto fraction = [](const exact::Fraction& f) { return f.ToString(); };
        summary.stabilityExact = "Точные границы: цена " + ProductText(exact::Product::kA) + " " +
                                 RangeText(solution.rangeA, fraction) + ", цена " +
                                 ProductText(exact::Product::kB) + " " +
                                 RangeText(solution.rangeB, fraction) + ".";
    }
    return summary;
}

ExpansionTable MakeExpansionTable(
    const exact::Solution& solution,
    const std::array<std::optional<exact::Expansion>, exact::kDepartments>& expansion,
    std::int32_t percent, std::string_view separator) {
    ExpansionTable table;
    table.title = "Если добавить мощности: +" + std::to_string(percent) + " % одному отделу";
    table.headers = {"Отдел", "Лучший целый план", "Прибавка", "Вывод"};
    if (solution.status != exact::Status::kOptimal) {
        table.unavailable = "Лучшего целого плана нет, прибавку не с чем сравнить.";
        return table;
    }
    std::int64_t largest = 0;
    for (const auto& e : expansion)
        if (e) largest = std::max(largest, e->gainCents);
    for (int d = 0; d < exact::kDepartments; ++d) {
        ExpansionRow row;
        const auto& e = expansion[static_cast<std::size_t>(d)];
        std::string gain = "0";
        std::string verdict = "не работает: ничего не ограничивает";
        row.limitsNothing = !e;
        if (e) {
            if (e->gainCents != 0)
                gain = std::string("+").append(exact::FormatCents(e->gainCents, separator));
            row.bottleneck = largest > 0 && e->gainCents == largest;
            verdict = row.bottleneck      ? "узкое место"
                      : e->gainCents == 0 ? "не ограничивает лучший план"
                                          : "";
        }
        // Each cell is made whole and moved in: g++ 12 at -O3 warns falsely
        // (-Wrestrict) when a literal is assigned or prepended in place.
        row.cells = {std::string(DepartmentName(d)), WholePlanText(e ? e->plan : solution.best),
                     std::move(gain), std::move(verdict)};
        table.rows.push_back(row);
    }
    return table;
}

std::string EntryName(exact::Product product, exact::Department department) {
    return std::string(DepartmentName(static_cast<int>(department))) + ", " + ProductText(product);
}

std::string LegacyGapText(SweepPoint::Legacy legacy) {
    switch (legacy) {
        case SweepPoint::Legacy::kZeroDivide:
            return "деление на ноль";
        case SweepPoint::Legacy::kInvalidOp:
            return "недопустимая операция";
        case SweepPoint::Legacy::kMessage:
            break;
    }
    return {};
}

std::string SweepPointText(const SweepRequest& request, const SweepPoint& point,
                           std::string_view separator) {
    std::string text = EntryName(request.product, request.department) + " = " +
                       std::to_string(point.entry) + "\nОтвет программы: ";
    if (point.legacy == SweepPoint::Legacy::kMessage) {
        // The legacy value is 15 x + 12.5 y of whole units: a multiple of 0.5.
        const auto cents = static_cast<std::int64_t>(point.legacyValue * 100);
        text += point.legacyText + ", стоимость " + exact::FormatCents(cents, separator);
    } else {
        text += point.legacyText;
    }
    text += "\nЛучший целый план: ";
    switch (point.bestStatus) {
        case exact::Status::kOptimal:
            text += "стоимость " + exact::FormatCents(point.bestValueCents, separator);
            break;
        case exact::Status::kUnbounded:
            text += "нет: выпуск ничем не ограничен";
            break;
        case exact::Status::kNotApplicable:
            text += "нет: отрицательная мощность";
            break;
    }
    return text;
}

}  // namespace analysis
