#pragma once

// Every Russian word the analysis says, in one place: the names of products
// and departments, the captions, accessible names and tooltips of the
// analysis window and of any other front end (the page), the legend, the
// verdicts and the sentences with their grammar. Qt-free, UTF-8. The main
// window's own texts are not here: they stay as its form describes them.
//
// Sentences take their numbers as finished texts (with the user's decimal
// separator); what to say is decided by the callers (report.h, whatif.h,
// chart_model.h), how to say it here. An '&' in a caption marks its
// mnemonic letter, as Qt reads it; MnemonicFree drops it for other uses.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/orders.h"
#include "exact/problem.h"

namespace analysis::words {

// --- Names -----------------------------------------------------------------

// "Кухни А" and "Кухни В" end in Cyrillic letters, "Сборка B" in a Latin
// one, as in the grid.
std::string_view ProductName(exact::Product product);
std::string_view DepartmentName(exact::Department department);
std::string Quoted(exact::Product product);        // «Кухни А»
std::string Quoted(exact::Department department);  // «Штамповка»
// An entry by its row and column labels: "Штамповка, Кухни А".
std::string EntryName(exact::Product product, exact::Department department);
// "a", "a и b", "a, b и c".
std::string List(const std::vector<std::string>& items);
// The caption without its mnemonic mark: "Копировать текст".
std::string MnemonicFree(std::string_view caption);

// --- The analysis window and its buttons -----------------------------------

inline constexpr std::string_view kTitle = "Разбор расчёта";
inline constexpr std::string_view kOpenAnalysis = "Разбор расчёта…";  // the grid's menu
inline constexpr std::string_view kSummaryName = "Итог разбора";
inline constexpr std::string_view kChartName = "График";
inline constexpr std::string_view kCandidatesName = "Кандидаты";
inline constexpr std::string_view kStatusName = "Состояние";
inline constexpr std::string_view kBadEntryName = "Неверные данные";
inline constexpr std::string_view kChartTab = "&График";
inline constexpr std::string_view kCurveTab = "К&ривая";
inline constexpr std::string_view kExpansionTab = "Отделы и &мощности";
inline constexpr std::string_view kCopyText = "&Копировать текст";
inline constexpr std::string_view kSavePdf = "Сохранить &отчёт PDF…";
inline constexpr std::string_view kSavePng = "Сохранить &PNG…";
inline constexpr std::string_view kSaveSvg = "Сохранить &SVG…";
// The scenario file (analysis/scenario.h): the grid, the prices and the
// settings with a name and a note.
inline constexpr std::string_view kSaveScenario = "Сохранить сце&нарий…";
inline constexpr std::string_view kOpenScenario = "Открыть сц&енарий…";
inline constexpr std::string_view kScenarioFilter = "Сценарий kitchenplan (*.kitchenplan)";
inline constexpr std::string_view kScenarioNameCaption = "&Название:";
inline constexpr std::string_view kScenarioNoteCaption = "&Заметка:";
inline constexpr std::string_view kScenarioNameName = "Название сценария";
inline constexpr std::string_view kScenarioNoteName = "Заметка к сценарию";
inline constexpr std::string_view kScenarioDefaultName = "сценарий";
std::string ScenarioOpened(std::string_view path);
inline constexpr std::string_view kSaveChartTitle = "Сохранить график";
inline constexpr std::string_view kSaveReportTitle = "Сохранить отчёт";
inline constexpr std::string_view kDefaultFileName = "разбор-расчёта";
inline constexpr std::string_view kPngFilter = "Рисунок PNG (*.png)";
inline constexpr std::string_view kSvgFilter = "Рисунок SVG (*.svg)";
inline constexpr std::string_view kPdfFilter = "Документ PDF (*.pdf)";
inline constexpr std::string_view kNothingToSave = "Нечего сохранять: в таблице неверные данные.";
inline constexpr std::string_view kCopied = "Текст разбора скопирован в буфер обмена.";
// The web page prints its report through the browser's own dialog.
inline constexpr std::string_view kPrintReport = "Напечатать отчёт…";
// The error sign of the page's box, for a screen reader.
inline constexpr std::string_view kErrorSign = "Ошибка";
std::string AnalysisFailed(std::string_view reason);
std::string CannotOpenFile(std::string_view path);
std::string CannotWriteFile(std::string_view path);
std::string Saved(std::string_view path);

// --- Prices ----------------------------------------------------------------

// "Цена Кухни &А:" (with its mnemonic), "Цена Кухни А" (for a screen reader).
std::string PriceCaption(exact::Product product);
std::string PriceName(exact::Product product);
// The name of the note beside a refused price.
std::string PriceErrorName(exact::Product product);
inline constexpr std::string_view kProgramPrices = "&Цены программы";
inline constexpr std::string_view kProgramPricesName = "Вернуть цены программы";
// "Кухни А 15, Кухни В 12,5".
std::string ProgramPricesTip(std::string_view priceA, std::string_view priceB);
inline constexpr std::string_view kStabilityName = "Устойчивость лучшего плана";
// Beside results while a price field holds a text that is not a price:
// "показано при ценах 1 и 12,5".
std::string ShownAtPrices(std::string_view prices);
// What is shown instead while E or an end of the curve's range is refused:
// "показано при +10 %" (or "−20 %"), "показано от 30 до 122".
std::string ShownAtPercent(std::int32_t percent);
std::string ShownAtRange(std::string_view from, std::string_view to);
// A refused field, as the top of a copy, a PDF or a print names it: "Цена
// Кухни А — не число: только цифры и одна запятая или точка; показано при
// ценах 1 и 12,5." (without what is shown, when nothing is).
std::string RefusedField(std::string_view name, std::string_view reason, std::string_view shown);
// The name of that note, for a screen reader.
inline constexpr std::string_view kShownAtName = "Показано при прежних ценах";
// The minus sign of a loss or a negative gain (U+2212).
inline constexpr std::string_view kMinus = "\u2212";
// E with its sign, a true minus for a loss: "+10", "−20".
std::string SignedPercent(std::int32_t percent);
// Money with its sign: "+12,5", "−12,5", "0" (`money` written unsigned
// or with a leading '-').
std::string SignedMoney(std::string_view money);
// Why a percentage for E was refused: "целое число от −99 до 1000, кроме 0".
std::string ExpandRefused();
// Why a price text was refused, short enough to stand beside its field
// ("не больше двух знаков после запятой"); empty for kNone.
std::string PriceErrorText(exact::PriceError error);

// --- Committed orders and demand -------------------------------------------

inline constexpr std::string_view kOrdersTitle = "Заказы и спрос, штук (пусто — без границы):";
// An empty quantity field's placeholder: no bound.
inline constexpr std::string_view kNoBound = "нет";
// Before a product's two fields in the window: "Заказы Кухни А:".
std::string OrdersCaption(exact::Product product);
// "Кухни А: не меньше" / "не больше", each field's caption and, with the
// product, its name for a screen reader.
std::string OrderCaption(bool least);
std::string OrderFieldName(exact::Product product, bool least);
std::string OrderErrorName(exact::Product product, bool least);
// Why a field was refused; empty for kNone.
std::string QuantityErrorText(QuantityError error);
// A bound's line on the chart: "Кухни А ≥ 5", "Кухни В ≤ 30".
std::string BoundLabel(exact::Product product, bool least, std::string_view quantity);
// "Кухни А от 5 до 40, Кухни В не больше 30"; empty without bounds.
std::string OrdersText(const exact::Bounds& bounds);
// "показано при заказах и спросе: Кухни А от 5 до 40" / "…: без границ".
std::string ShownAtOrders(const exact::Bounds& bounds);
// Where no whole plan meets the bounds: the first department that cannot
// carry the least plan they allow, its load there and by how much it is
// over: "«Штамповка» не вместит заказанные 5  40: загрузка 120 % мощности,
// на 20 % больше".
std::string InfeasibleReason(exact::Department department, std::string_view leastPlan,
                             std::string_view load, std::string_view over);
std::string NoBestInfeasible(std::string_view reason);
// The program's answer outside the bounds: "Ответ программы 32  28 не
// укладывается в заказы и спрос: Кухни А больше 30." (`broken`: "Кухни А
// больше 30", in field order).
std::string AnswerBreaksBounds(std::string_view answer, const std::vector<std::string>& broken);
std::string BrokenBound(exact::Product product, bool least, std::string_view bound);

// --- The summary and the table of candidates -------------------------------

// "Первая ячейка, которая не читается как целое число: «Отделка», Кухни В."
std::string BadCellLine(exact::Department department, exact::Product product);
// " В ней сейчас: «6O»."
std::string BadCellContent(std::string_view shortEntry);
// The headline: "При ценах 15 и 12,5 лучше всего делать 32  28: стоимость
// 830. Ответ программы — тот же план."
std::string HeadlineAnswerIsBest(std::string_view prices, std::string_view best,
                                 std::string_view value);
// "… Ответ программы 19  19 дал бы 522,5, на 15 меньше."
std::string HeadlineAnswerBrings(std::string_view prices, std::string_view best,
                                 std::string_view value, std::string_view answer,
                                 std::string_view answerValue, std::string_view less);
// "… Ответ программы 14  29 стоит столько же."
std::string HeadlineSameValue(std::string_view prices, std::string_view best,
                              std::string_view value, std::string_view answer);
// An answer worth more than the best whole plan breaks a limit in exact
// numbers: "… дал бы 845, на 15 больше, но в точных числах он нарушает предел
// отдела."
std::string HeadlineAnswerOverLimit(std::string_view prices, std::string_view best,
                                    std::string_view value, std::string_view answer,
                                    std::string_view answerValue, std::string_view more);
// The answer worth more than the best plan because it breaks a bound.
std::string HeadlineAnswerOutsideOrders(std::string_view prices, std::string_view best,
                                        std::string_view value, std::string_view answer,
                                        std::string_view answerValue, std::string_view more);
std::string HeadlineAfterError(std::string_view prices, std::string_view best,
                               std::string_view value, std::string_view error);
// "Цены: Кухни А 15, Кухни В 12,5 — цены программы"; other prices name the
// program's: "… (программа выбирает при 15 и 12,5)".
// With bounds, "; заказы и спрос: Кухни А от 5 до 40" after the prices.
std::string WithOrders(std::string_view pricesLine, const exact::Bounds& bounds);
std::string PricesLine(std::string_view priceA, std::string_view priceB,
                       std::optional<std::string_view> programsPrices);
// "Мощности (Кухни А / Кухни В): Штамповка 61 / 60, …".
std::string EntriesLine(const exact::Entries& entries);
// "Ответ программы: 32  28, стоимость 830"; at other prices its own are
// named: "Ответ программы: 32  28 (выбран при её ценах 15 и 12,5), при ценах
// 20 и 10,5 стоимость 934".
std::string AnswerLine(std::string_view plan, std::string_view value);
std::string AnswerLineAtPrices(std::string_view plan, std::string_view legacyPrices,
                               std::string_view prices, std::string_view value);
std::string AnswerErrorLine(std::string_view errorText);
// "Лучший целый план: 32  28, стоимость 830", or "… при ценах 20 и 10,5: …".
std::string BestLine(std::string_view plan, std::string_view value,
                     std::optional<std::string_view> prices);
std::string NoBestUnbounded(std::optional<exact::Product> unlimited);  // nullopt: both
std::string NoBestNegative(exact::Department department, exact::Product product);
// The reason a best plan does not exist for a negative entry, as
// `kitchenplan-batch --explain` writes it: "отрицательная мощность:
// «Штамповка», Кухни А".
std::string NegativeEntryReason(exact::Department department, exact::Product product);
// How the answer compares with the best whole plan.
std::string CompareAfterError(std::string_view best, std::string_view value);
inline constexpr std::string_view kAnswerIsBest = "Ответ программы и есть лучший целый план.";
std::string CompareSameValue(std::string_view best);
std::string CompareBestGains(std::string_view answer, std::string_view best, std::string_view gain);
std::string CompareAnswerOverLimit(std::string_view best, std::string_view excess);
// "Расчёт прерван на кандидате 3: … (Floating point division by zero)."
std::string StopLine(int candidate, std::string_view reason, std::string_view error);

// Why the run ended at a candidate, in words about the departments.
std::string TooFarReason(std::string_view coordinate);
std::string BothIdleReason(exact::Department i, exact::Department j);
std::string IdleReason(exact::Department idle);
std::string CoincideReason(exact::Department i, exact::Department j);
std::string ParallelReason(exact::Department i, exact::Department j);
std::string NearlyParallelReason(exact::Department i, exact::Department j);

// Above the table: the values Maximum compares are at the program's own
// prices, whatever the fields say: "Кандидаты программы; стоимость — при её
// ценах 15 и 12,5".
std::string CandidatesTitle(std::string_view legacyPrices);
// The table's column headers, left to right (see ReportColumn).
inline constexpr std::string_view kCandidateHeaders[] = {
    "№", "Отделы", "Угол, как вычислен", "Целый план", "Проверка", "Стоимость"};
std::string DepartmentPair(exact::Department i, exact::Department j);  // "Штамповка и Отделка"
std::string VerdictAfterError(std::string_view reason, std::string_view error);
inline constexpr std::string_view kNotTested = "не проверен: расчёт прерван";
inline constexpr std::string_view kNothing = "—";
inline constexpr std::string_view kKeptChosen = "допустим — ответ программы";
inline constexpr std::string_view kKept = "допустим";
std::string VerdictNegative(exact::Product product, std::string_view quantity);
std::string VerdictOverloaded(exact::Department department, std::string_view load);

// --- The chart ---------------------------------------------------------------

inline constexpr std::string_view kAxisA = "Кухни А →";
inline constexpr std::string_view kAxisB = "↑ Кухни В";
// Above the plot: "Линия стоимости и лучший целый план — при ценах 15 и 12,5".
std::string ChartTitle(std::string_view prices);
// What the chart's button and the key Home do: show the whole region again.
inline constexpr std::string_view kChartHome = "&Исходный масштаб";
inline constexpr std::string_view kChartHomeName = "График: показать весь";
inline constexpr std::string_view kChartHomeTip =
    "Показать весь график (Home); колесо мыши — масштаб, перетаскивание — сдвиг";
inline constexpr std::string_view kAnswerMark = "ответ программы";
inline constexpr std::string_view kAnswerIsBestMark = "ответ программы = лучший план";
inline constexpr std::string_view kBestMark = "лучший целый план";
inline constexpr std::string_view kLegendDepartments = "Отделы (А / В)";
inline constexpr std::string_view kLegendSymbols = "Обозначения";
// A department in the legend: "Штамповка   61 / 60" or "Сборка B   не работает".
std::string LegendDepartment(exact::Department department, std::int32_t entryA,
                             std::int32_t entryB);
inline constexpr std::string_view kLegendRegion = "допустимые планы";
inline constexpr std::string_view kLegendBoundLine = "границы заказов и спроса";
inline constexpr std::string_view kLegendHull = "все целые планы внутри";
inline constexpr std::string_view kLegendWholePlans = "целые планы";
inline constexpr std::string_view kLegendCorner = "угол, как вычислен";
inline constexpr std::string_view kLegendKept = "целый план: допустим";
inline constexpr std::string_view kLegendDropped = "целый план: отброшен";
inline constexpr std::string_view kLegendAnswer = "ответ программы";
inline constexpr std::string_view kLegendBest = "лучший целый план";
inline constexpr std::string_view kLegendValueLine = "линия стоимости";
inline constexpr std::string_view kLegendOutside = "за краем графика";
inline constexpr std::string_view kLegendFractional = "дробный оптимум";
// What pointing at a point tells.
// "Целый план 32  28 (кандидаты 2): стоимость 830 при ценах 15 и 12,5;
// перегружает «Штамповка»".
std::string PlanInfo(std::string_view plan, const std::vector<int>& candidates,
                     std::string_view value, std::string_view prices,
                     const std::vector<exact::Department>& overloads, bool negative);
// "Угол кандидата 1 (Штамповка и Отделка), как вычислен: 23,46; 36,92".
std::string CornerInfo(int candidate, std::string_view departments, std::string_view corner);
// The program's answer and the best whole plan name the candidates the
// table lists for their plan, as a plan's own words do: "Ответ программы
// 32  28 (кандидат 2): стоимость 830 при ценах 15 и 12,5"; a plan that no
// candidate gives names none.
std::string AnswerInfo(std::string_view plan, const std::vector<int>& candidates,
                       std::string_view value, std::string_view prices,
                       const std::vector<exact::Department>& overloads);
std::string BestInfo(std::string_view plan, const std::vector<int>& candidates,
                     std::string_view value, std::string_view prices,
                     const std::vector<exact::Department>& overloads);
std::string FractionalInfo(std::string_view point, std::string_view value, std::string_view prices);
// Notes above the plot.
std::string NoteRunStopped(int candidate, std::string_view reason);
std::string NoteNoRegion(std::string_view reason);
std::string NoteUnbounded(std::optional<exact::Product> unlimited);  // nullopt: both
std::string NoteOutside(const std::vector<int>& corners, const std::vector<int>& wholePlans);
// The value line's label: "15x + 12,5y = 830".
std::string ValueLineLabel(std::string_view priceA, std::string_view priceB,
                           std::string_view value);
// What the chart shows, for a screen reader.
inline constexpr std::string_view kChartIntro =
    "График допустимых планов: по горизонтали Кухни А, по вертикали Кухни В.";
std::string ChartNotBuilt(std::string_view badCell);
std::string LimitedBy(const std::vector<exact::Department>& departments);

// --- What-if ---------------------------------------------------------------

// "12,5 и 10": two prices, A's first.
std::string PricePair(std::string_view priceA, std::string_view priceB);
// "План 32  28 остаётся лучшим при цене Кухни А от 12,5 без верхней
// границы (Кухни В по 12,5) и при цене Кухни В от 0 до 15 (Кухни А по 15)."
std::string Stability(std::string_view plan, std::string_view lowA,
                      std::optional<std::string_view> highA, std::string_view priceB,
                      std::string_view lowB, std::optional<std::string_view> highB,
                      std::string_view priceA);
// The same with exact fractions, for a tooltip.
std::string StabilityExact(std::string_view lowA, std::optional<std::string_view> highA,
                           std::string_view lowB, std::optional<std::string_view> highB);
// "≈28,525": a rounded number.
std::string Approximately(std::string_view rounded);

inline constexpr std::string_view kLimitsNothing = "не работает: ничего не ограничивает";
inline constexpr std::string_view kExpansionPercentCaption = "&Прибавка одному отделу:";
inline constexpr std::string_view kExpansionPercentName =
    "Прибавка мощности одного отдела, процентов";
// The name of the note beside a refused percentage.
inline constexpr std::string_view kExpansionPercentErrorName = "Прибавка мощности: ошибка";
// The departments' table, for a screen reader.
inline constexpr std::string_view kDepartmentsName = "Отделы";

// The departments' table.
std::string DepartmentsTitle(std::string_view prices);
std::array<std::string, 8> DepartmentHeaders(std::int32_t expandPercent);
inline constexpr std::string_view kDepartmentsUnavailable =
    "Лучшего целого плана нет: загрузку и границы мощности не к чему отнести.";
// After a bad entry, in place of the table and of the curve, pointing at the
// cell as the summary does: "Таблица отделов не построена: Первая ячейка, …".
std::string DepartmentsNotBuilt(std::string_view badCell);
std::string CurveNotBuilt(std::string_view badCell);
std::string DepartmentsNote(std::int32_t expandPercent);
// "32  29 (+12,5)".
std::string PlanAndGain(std::string_view plan, std::string_view gain);
// "от 99,13 до 100,79 %", "от 75,68 %, больше ничего не меняет".
std::string CapacityRange(std::string_view low, std::string_view high);
std::string CapacityRangeOpen(std::string_view low);
// In place of a plan where, after a loss, none meets the orders.
inline constexpr std::string_view kNoPlanMeetsOrders = "заказы не выполнить";
// "от 99,13 до 100,79 %; ниже — 32  27 (−12,5)": a range and the plan that
// takes over just below its low end.
std::string WithBelow(std::string_view range, std::string_view below);
// `gain` signed; for a loss (expandPercent < 0) it is what the loss costs.
std::string VerdictBottleneck(std::int32_t expandPercent, std::string_view gain);
std::string VerdictLimitsBest(std::int32_t expandPercent, std::optional<std::string> gain);
std::string VerdictSlack(std::string_view slack);
// "при −20 % мощности здесь заказы не выполнить".
std::string VerdictLossBreaksOrders(std::int32_t expandPercent);
// A department the best plan leaves room in, whose loss still costs:
// "не ограничивает лучший план: запас 5 %, но −20 % отнимают −12,5".
std::string VerdictSlackButLoss(std::string_view slack, std::int32_t expandPercent,
                                std::string_view loss);
// "; дальше ограничивает «Отделка»".
std::string ThenLimitedBy(const std::vector<exact::Department>& departments);

// The curve.
inline constexpr std::string_view kCurveChartName = "Кривая по одному числу таблицы";
inline constexpr std::string_view kCurveEntryCaption = "&Число:";
inline constexpr std::string_view kCurveEntryName = "Число таблицы для кривой";
inline constexpr std::string_view kCurveFromCaption = "о&т";
inline constexpr std::string_view kCurveFromName = "Кривая: от";
inline constexpr std::string_view kCurveToCaption = "&до";
inline constexpr std::string_view kCurveToName = "Кривая: до";
inline constexpr std::string_view kCurveDefault = "По &умолчанию";
inline constexpr std::string_view kCurveDefaultTip =
    "Диапазон кривой: от половины до двух значений числа";
// Why an end of the curve's range typed on the page was refused:
// "целое число от -2147483648 до 2147483647".
std::string CurveBoundRefused();
std::string CurveNow(std::int32_t value);  // "сейчас 61"
// The curve's legend: "ответ программы", with "(выбран при ценах 15 и
// 12,5)" where the prices differ; the best plan's line is kLegendBest, at
// the prices the value axis names.
std::string CurveAnswerLegend(std::string_view legacyPrices, std::string_view prices);
// "Стоимость при ценах 15 и 12,5".
std::string CurveValueAxis(std::string_view prices);
// "Кривая по числу «Штамповка, Кухни В» от 30 до 120, при ценах 15 и 12,5".
std::string CurveTitle(std::string_view entryName, std::string_view from, std::string_view to,
                       std::string_view prices);
// "от 795 до 900".
std::string ValueRange(std::string_view low, std::string_view high);
// "«деление на ноль» при числе от 0 до 3".
std::string CurveGapText(std::string_view name, std::string_view from, std::string_view to);
std::string CurveDescription(std::string_view title, std::optional<std::string> answer,
                             std::optional<std::string> best, const std::vector<std::string>& gaps);
// A point's tooltip: "Штамповка, Кухни А = 70\nОтвет программы: 32  28,
// стоимость 830\nЛучший целый план: стоимость 880".
std::string CurvePoint(std::string_view entryName, std::int32_t entry, std::string_view answer,
                       std::string_view best);
// Either plan of a point with its value: "32  28, стоимость 830".
std::string CurvePlanValue(std::string_view plan, std::string_view value);
// The curve over a price: the choice of what it runs over, which price and
// its range, in the window and on the page.
inline constexpr std::string_view kCurveOverCaption = "&Кривая по:";
inline constexpr std::string_view kCurveOverName = "Кривая по числу таблицы или по цене";
inline constexpr std::string_view kCurveOverEntry = "числу таблицы";
inline constexpr std::string_view kCurveOverPrice = "цене";
inline constexpr std::string_view kCurvePriceCaption = "&Цена:";
inline constexpr std::string_view kCurvePriceName = "Цена для кривой";
inline constexpr std::string_view kCurvePriceFromName = "Кривая: цена от";
inline constexpr std::string_view kCurvePriceToName = "Кривая: цена до";
inline constexpr std::string_view kCurvePriceDefaultTip =
    "Диапазон кривой: от половины до двух значений цены";
// "Цена Кухни А".
std::string PriceCurveAxis(exact::Product product);
// "Стоимость, Кухни В по 12,5".
std::string PriceCurveValueAxis(exact::Product other, std::string_view fixed);
// "Кривая по цене Кухни А от 7,5 до 30, Кухни В по 12,5".
std::string PriceCurveTitle(exact::Product product, std::string_view from, std::string_view to,
                            exact::Product other, std::string_view fixed);
std::string PriceCurveNow(std::string_view price);  // "сейчас 15"
// Where the best plan changes: "при 12,5: 32  28 → 31  29".
std::string PriceBreak(std::string_view price, std::string_view before, std::string_view after);
// The description: the title, both values over the range, the best plan's
// changes (or why there is none), where the run ends in an error.
std::string PriceCurveDescription(std::string_view title, std::optional<std::string> answer,
                                  std::string_view best, const std::vector<std::string>& breaks,
                                  const std::vector<std::string>& gaps);
// "Цена Кухни А = 12,34\nОтвет программы: 32  28, стоимость 790,72\n…".
std::string PriceCurvePoint(exact::Product product, std::string_view price, std::string_view answer,
                            std::string_view best);
inline constexpr std::string_view kCurveBestUnbounded = "нет: выпуск ничем не ограничен";
inline constexpr std::string_view kCurveBestNegative = "нет: отрицательная мощность";
inline constexpr std::string_view kCurveBestInfeasible = "нет: заказы не выполнить";
inline constexpr std::string_view kGapZeroDivide = "деление на ноль";
inline constexpr std::string_view kGapInvalidOp = "недопустимая операция";

// --- Comparing two scenarios ------------------------------------------------

inline constexpr std::string_view kCompare = "&Сравнить…";
inline constexpr std::string_view kCompareTitle = "Сравнение сценариев";
inline constexpr std::string_view kComparePinTip =
    "Запомнить таблицу как сценарий А и править дальше как сценарий Б";
inline constexpr std::string_view kCompareEnd = "Закончить сравнение";
// The compare button's menu: the grid as it is now, or a scenario file.
inline constexpr std::string_view kComparePinGrid = "Эту &таблицу как сценарий А";
inline constexpr std::string_view kComparePinFile = "Сценарий А из &файла…";
inline constexpr std::string_view kCompareFileTitle = "Сравнить со сценарием";
inline constexpr std::string_view kCompareChartName = "График: области обоих сценариев";
inline constexpr std::string_view kScenarioA = "А";
inline constexpr std::string_view kScenarioB = "Б";
// "Сценарий А", "Сценарий Б — ремонт пресса".
std::string ScenarioHeader(std::string_view letter, std::string_view name);
// The rows of the comparison's table.
inline constexpr std::string_view kCompareAnswer = "Ответ программы";
inline constexpr std::string_view kComparePrices = "Цены";
inline constexpr std::string_view kCompareBest = "Лучший целый план";
inline constexpr std::string_view kCompareValue = "Стоимость";
inline constexpr std::string_view kCompareLimiting = "Ограничивают лучший план";
inline constexpr std::string_view kCompareBottleneck = "Узкое место";
inline constexpr std::string_view kCompareBadEntry = "неверные данные";
// "нет: отрицательная мощность: «Штамповка», Кухни А".
std::string CompareNoBestCell(std::string_view reason);
// "Штамповка: загрузка", "Штамповка: границы мощности".
std::string CompareLoad(exact::Department department);
std::string CompareRange(exact::Department department);
// How the best plans compare, Б against А.
std::string CompareSamePlan(std::string_view plan, std::string_view value);
std::string CompareSameValueOtherPlan(std::string_view letter, std::string_view plan,
                                      std::string_view value);
// "В сценарии Б лучший план 32  25, на 45 меньше: «Штамповка» ограничивает
// раньше." `more`: Б's value is the larger; `sooner`: the departments that
// limit Б's plan and not А's (when less) or А's and not Б's (when more).
std::string CompareBestPlans(std::string_view letter, std::string_view plan, std::string_view by,
                             bool more, const std::vector<exact::Department>& sooner);
// "В сценарии Б неверные данные («Отделка», Кухни В): лучшие планы не
// сравнить."
std::string CompareBadScenario(std::string_view letter, exact::Department department,
                               exact::Product product);
inline constexpr std::string_view kCompareBothBad =
    "В обоих сценариях неверные данные: лучшие планы не сравнить.";
// "В сценарии Б лучшего целого плана нет (выпуск «Кухни А» не ограничен ни
// одним отделом)."
std::string CompareNoBest(std::string_view letter, std::string_view reason);
// "В сценарии А план растёт без предела, а в сценарии Б лучший план 32  28,
// стоимость 830."
std::string CompareNoBestAgainst(std::string_view letter, std::string_view reason,
                                 std::string_view otherLetter, std::string_view plan,
                                 std::string_view value);
std::string CompareUnboundedReason(std::optional<exact::Product> unlimited);  // nullopt: both
// Further differences.
// "Другие числа в сценарии Б: Штамповка, Кухни А 61 → 55; Отделка, Кухни В 60 → 58."
std::string CompareEntries(std::string_view letter, const std::vector<std::string>& changes);
std::string CompareEntryChange(exact::Department department, exact::Product product,
                               std::string_view from, std::string_view to);
inline constexpr std::string_view kCompareSameEntries =
    "Числа таблицы в обоих сценариях одни и те же.";
// "Цены разные: в А 15 и 12,5, в Б 18 и 11,4; стоимость — при ценах своего сценария."
std::string ComparePrices(std::string_view pricesA, std::string_view pricesB);
// "Ответ программы: в А 32  28, в Б 30  25."
std::string CompareAnswers(std::string_view answerA, std::string_view answerB);
// "Узкое место: в А «Штамповка», в Б «Отделка»."
std::string CompareBottlenecks(std::string_view bottleneckA, std::string_view bottleneckB);
// The chart.
std::string CompareChartTitle(std::string_view pricesA, std::string_view pricesB);
// "Сценарий А: допустимые планы", "Сценарий А: лучший план 32  28".
std::string CompareLegendRegion(std::string_view letter);
std::string CompareLegendBest(std::string_view letter, std::string_view plan);
std::string CompareBestLabel(std::string_view letter, std::string_view plan);  // "А: 32  28"
// "Сценарий Б: нет области — неверные данные."
std::string CompareNoRegion(std::string_view letter, std::string_view reason);
std::string CompareRegionUnbounded(std::string_view letter);
std::string CompareChartDescription(std::string_view sentence);

// --- CSV -------------------------------------------------------------------

inline constexpr std::string_view kSaveCsv = "&Экспорт CSV";
inline constexpr std::string_view kSaveDepartmentsCsv = "Таблица &отделов (CSV)…";
inline constexpr std::string_view kSaveCurveCsv = "Точки &кривой (CSV)…";
inline constexpr std::string_view kCsvFilter = "Таблица CSV (*.csv)";
inline constexpr std::string_view kDepartmentsFileName = "отделы";
inline constexpr std::string_view kCurveFileName = "кривая";
// The curve's columns: the entry, the answer's plan (A, B) and value, the
// best plan (A, B) and value.
std::array<std::string, 7> CurveCsvHeaders(std::string_view entryName);

// --- Quoting what was typed ----------------------------------------------------

// "5 000 000 знаков": a count of characters, grouped with no-break spaces.
std::string Characters(std::size_t count);

}  // namespace analysis::words
