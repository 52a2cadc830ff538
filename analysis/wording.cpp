/*
 * Builds the Russian sentences, captions, table cells and chart texts of the analysis from pieces
 * the callers supply. Money, loads and plans arrive as finished text, while entries, percents,
 * bounds and candidate numbers are mostly turned into digits here. The functions keep no state and
 * check no facts: the caller picks the sentence that fits, and a wrong pick gives a wrong
 * statement. Some return whole sentences with a full stop, others fragments that a larger sentence
 * closes, so an ending can't be changed without looking at where the text is put. Join, List,
 * Quoted and the name lookups are the shared building blocks.
 */
#include "analysis/wording.h"

#include <array>
#include <limits>

#include "analysis/numbers.h"

namespace analysis::words {

namespace {

// Looked up by exact::Index, so the order here must be the order of the products there. The
// letters are written as escapes because they look just like Latin ones in an editor.
constexpr std::array<std::string_view, exact::kProducts> kProductNames = {
    "Кухни \u0410",  // Cyrillic A
    "Кухни \u0412",  // Cyrillic Ve
};
// Also in the order of exact::Index. The last name ends in a Latin B and the second product's in a
// Cyrillic letter of the same shape, so the two don't match in a text search or a comparison.
constexpr std::array<std::string_view, exact::kDepartments> kDepartmentNames = {
    "Штамповка", "Отделка",
    "Сборка \u0410",  // Cyrillic A
    "Сборка B",       // Latin B
};

std::string Str(std::string_view text) {
    return std::string(text);
}

// Appended piece by piece throughout: g++ 12 at -O3 warns falsely
// (-Wrestrict) on a literal + a temporary string.
std::string Join(std::initializer_list<std::string_view> parts) {
    // The parts are views. A temporary such as Quoted(...) among them is fine, because it lives
    // until the end of the caller's full expression, and by then its characters are copied.
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// Candidate numbers in a row: 2 and 5 give "2, 5", an empty list gives an empty text. Unlike List
// it puts no "и" before the last.
std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) {
        if (!text.empty()) text += ", ";
        text += std::to_string(n);
    }
    return text;
}

// "от 12,5 без верхней границы", "от 0 до 15".
std::string Range(std::string_view low, std::optional<std::string_view> high) {
    // A missing upper end means the range is open, and the words say so instead of leaving a
    // blank.
    return high ? Join({"от ", low, " до ", *high}) : Join({"от ", low, " без верхней границы"});
}

// The departments' names in guillemets: «Штамповка».
std::vector<std::string> QuotedNames(const std::vector<exact::Department>& departments);

}  // namespace

std::string_view ProductName(exact::Product product) {
    // at() throws std::out_of_range on a value outside the enum instead of reading past the table.
    // The view returned points to a literal, so a caller may keep it.
    return kProductNames.at(exact::Index(product));
}

std::string_view DepartmentName(exact::Department department) {
    return kDepartmentNames.at(exact::Index(department));
}

// The guillemets set a name apart inside a running sentence; EntryName, DepartmentPair and the
// legends use the bare name.
std::string Quoted(exact::Product product) {
    return Join({"«", ProductName(product), "»"});
}

std::string Quoted(exact::Department department) {
    return Join({"«", DepartmentName(department), "»"});
}

namespace {

// The departments' names in quotes, for List.
std::vector<std::string> QuotedNames(const std::vector<exact::Department>& departments) {
    // The unnamed namespace reopened here is the same one as above, so this defines the function
    // declared there. The result keeps the order and the duplicates of the input.
    std::vector<std::string> names;
    names.reserve(departments.size());
    for (const exact::Department d : departments) names.push_back(Quoted(d));
    return names;
}

}  // namespace

// The text puts the department first although the product is the first parameter: "Штамповка,
// Кухни А".
std::string EntryName(exact::Product product, exact::Department department) {
    return Join({DepartmentName(department), ", ", ProductName(product)});
}

// Joins as a Russian sentence does: one item stands alone, two give "a и b", three give "a, b и
// c". An empty list gives an empty text, so callers that wrap the list in words test for that
// first.
std::string List(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The item being added is the last one when i + 1 equals the size. With three items, i = 1
        // takes the comma and i = 2 takes "и".
        if (i > 0) text += i + 1 == items.size() ? " и " : ", ";
        text += items[i];
    }
    return text;
}

// Makes plain text of a caption with keyboard mnemonics: "Цена Кухни &А:" becomes "Цена Кухни А:".
// Going byte by byte doesn't harm UTF-8, where '&' can't occur inside a longer character.
std::string MnemonicFree(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" stands for one '&'.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        // After a skipped '&' this copies the byte that follows it, so "&&" leaves one '&'. An '&'
        // at the very end has nothing after it and is kept.
        text += caption[i];
    }
    return text;
}

std::string AnalysisFailed(std::string_view reason) {
    return Join({"Разбор не удался: ", reason});
}

// For a file that could not be opened at all; CannotWriteFile is for one that opened and then
// failed while being written.
std::string CannotOpenFile(std::string_view path) {
    return Join({"Не удалось сохранить «", path, "»: нет доступа к файлу или папке."});
}

std::string CannotWriteFile(std::string_view path) {
    return Join({"Не удалось сохранить «", path, "»: ошибка записи."});
}

std::string Saved(std::string_view path) {
    return Join({"Сохранено: ", path});
}

std::string ScenarioOpened(std::string_view path) {
    return Join({"Открыт сценарий: ", path});
}

// The '&' marks the next letter as the field's mnemonic, so the two captions need different
// letters. PriceName gives the same field a name without the mark.
std::string PriceCaption(exact::Product product) {
    return product == exact::Product::kA ? "Цена Кухни &А:" : "Цена Кухни &В:";
}

std::string PriceName(exact::Product product) {
    return Join({"Цена ", ProductName(product)});
}

// Built from the same product name as PriceName, with the state added in words for a field that
// holds an error.
std::string PriceErrorName(exact::Product product) {
    return Join({"Цена ", ProductName(product), ": ошибка"});
}

std::string OrdersCaption(exact::Product product) {
    return Join({"Заказы ", ProductName(product), ":"});
}

// Also part of OrderFieldName and OrderErrorName, so a new wording here changes all three
// together.
std::string OrderCaption(bool least) {
    return least ? "не меньше" : "не больше";
}

std::string OrderFieldName(exact::Product product, bool least) {
    return Join({ProductName(product), ": ", OrderCaption(least), ", штук"});
}

std::string OrderErrorName(exact::Product product, bool least) {
    return Join({ProductName(product), ": ", OrderCaption(least), ": ошибка"});
}

// A reason without a capital or a full stop, fit to follow a field's name in RefusedField. kNone,
// like a value outside the enum, gives an empty text.
std::string QuantityErrorText(QuantityError error) {
    switch (error) {
        case QuantityError::kNone:
            break;
        case QuantityError::kNotWhole:
            // The limit is taken from exact::kMaxQuantity, so the message follows a change of the
            // constant.
            return Join({"целое число от 0 до ", Grouped(std::to_string(exact::kMaxQuantity)),
                         " или пусто"});
        case QuantityError::kTooLarge:
            return Join({"не больше ", Grouped(std::to_string(exact::kMaxQuantity))});
        case QuantityError::kAboveGreatest:
            return "больше наибольшего количества";
    }
    return {};
}

// The short form of a bound, with a sign in place of words; the quantity comes already formatted.
std::string BoundLabel(exact::Product product, bool least, std::string_view quantity) {
    return Join({ProductName(product), least ? " ≥ " : " ≤ ", quantity});
}

// Puts the bounds in words, product A first. With A from 10 to 40 and B at least 5 it gives "Кухни
// А от 10 до 40, Кухни В не меньше 5"; with no bounds it is empty, which ShownAtOrders and
// WithOrders test for.
std::string OrdersText(const exact::Bounds& bounds) {
    std::string text;
    const auto add = [&text](exact::Product product, const std::optional<std::int32_t>& least,
                             const std::optional<std::int32_t>& greatest) {
        // Tests whether a bound is present, not its value: a least quantity of 0 is still printed.
        if (!least && !greatest) return;
        // The comma depends on what is already written, not on the product, so a text with bounds
        // for B alone doesn't begin with one.
        text += text.empty() ? "" : ", ";
        text += ProductName(product);
        if (least && greatest)
            text += Join({" от ", Grouped(std::to_string(*least)), " до ",
                          Grouped(std::to_string(*greatest))});
        else if (least)
            text += Join({" не меньше ", Grouped(std::to_string(*least))});
        else
            text += Join({" не больше ", Grouped(std::to_string(*greatest))});
    };
    add(exact::Product::kA, bounds.minA, bounds.maxA);
    add(exact::Product::kB, bounds.minB, bounds.maxB);
    return text;
}

std::string ShownAtOrders(const exact::Bounds& bounds) {
    const std::string orders = OrdersText(bounds);
    // Without bounds the text says so in words, or it would break off after the colon.
    return Join({"показано при заказах и спросе: ", orders.empty() ? "без границ" : orders});
}

// With no bounds the prices line comes back unchanged, without a dangling heading for orders.
std::string WithOrders(std::string_view pricesLine, const exact::Bounds& bounds) {
    const std::string orders = OrdersText(bounds);
    if (orders.empty()) return Str(pricesLine);
    return Join({pricesLine, "; заказы и спрос: ", orders});
}

// A clause without a full stop, since NoBestInfeasible puts it after a colon and adds its own.
// Load and excess are percents of the department's capacity: a load of 120 goes with an excess of
// 20.
std::string InfeasibleReason(exact::Department department, std::string_view leastPlan,
                             std::string_view load, std::string_view over) {
    return Join({Quoted(department), " не вместит заказанные ", leastPlan, ": загрузка ", load,
                 " % мощности, на ", over, " % больше"});
}

std::string NoBestInfeasible(std::string_view reason) {
    return Join({"Ни один целый план не выполняет заказы: ", reason, "."});
}

// Names the breach, so the comparison is the reverse of the bound: a least quantity is broken by
// making less, a greatest one by making more. The fragments are meant for the list in
// AnswerBreaksBounds.
std::string BrokenBound(exact::Product product, bool least, std::string_view bound) {
    return Join({ProductName(product), least ? " меньше " : " больше ", bound});
}

// Expects at least one broken bound, or the sentence ends right after its colon.
std::string AnswerBreaksBounds(std::string_view answer, const std::vector<std::string>& broken) {
    std::string list;
    // The right side is a std::string, which makes the + a concatenation and not pointer
    // arithmetic on the literals.
    for (const std::string& b : broken) list += (list.empty() ? "" : ", ") + b;
    return Join({"Ответ программы ", answer, " не укладывается в заказы и спрос: ", list, "."});
}

std::string ProgramPricesTip(std::string_view priceA, std::string_view priceB) {
    return Join({ProductName(exact::Product::kA), " ", priceA, ", ",
                 ProductName(exact::Product::kB), " ", priceB});
}

// One of the "shown instead" fragments, like ShownAtOrders, ShownAtPercent and ShownAtRange: lower
// case and without a full stop, to fit the last part of RefusedField.
std::string ShownAtPrices(std::string_view prices) {
    return Join({"показано при ценах ", prices});
}

// The sign is written even for a gain: 25 gives "+25", and 0 would give "+0". A negative number
// gets kMinus instead of the hyphen std::to_string would write.
std::string SignedPercent(std::int32_t percent) {
    // Widened to 64 bits before the sign is turned, because 2147483648, the opposite of the
    // smallest 32-bit number, doesn't fit in 32 bits.
    const std::string digits = std::to_string(percent < 0 ? -static_cast<std::int64_t>(percent)
                                                          : static_cast<std::int64_t>(percent));
    return Join({percent < 0 ? kMinus : "+", digits});
}

// Gives a formatted difference its sign: "50" becomes "+50", "-50" gets kMinus before its 50, and
// the exact text "0" stays bare.
std::string SignedMoney(std::string_view money) {
    // Relies on money being formatted with an ASCII hyphen for its minus; a different minus sign
    // would not be recognised here and the text would get a plus.
    if (money.starts_with('-')) return Join({kMinus, money.substr(1)});
    if (money == "0") return Str(money);
    return Join({"+", money});
}

std::string ShownAtPercent(std::int32_t percent) {
    return Join({"показано при ", SignedPercent(percent), " %"});
}

std::string ShownAtRange(std::string_view from, std::string_view to) {
    return Join({"показано от ", from, " до ", to});
}

// One line about a refused field: its name, why it was refused, and what is shown in the meantime.
// All three come without a full stop, which is added here.
std::string RefusedField(std::string_view name, std::string_view reason, std::string_view shown) {
    // With nothing to show instead, the semicolon goes too.
    if (shown.empty()) return Join({name, " — ", reason, "."});
    return Join({name, " — ", reason, "; ", shown, "."});
}

std::string CandidatesTitle(std::string_view legacyPrices) {
    // The candidates are valued at the program's own prices, which may differ from the chosen
    // ones, so the title names them.
    return Join({"Кандидаты программы; стоимость — при её ценах ", legacyPrices});
}

std::string ChartTitle(std::string_view prices) {
    return Join({"Линия стоимости и лучший целый план — при ценах ", prices});
}

// The lower end goes through SignedPercent to get its minus, the upper one is bare digits. Zero
// lies inside the range but is refused, so the text excludes it by name.
std::string ExpandRefused() {
    return Join({"целое число от ", SignedPercent(exact::kMinChangePercent), " до ",
                 std::to_string(exact::kMaxExpandPercent), ", кроме 0"});
}

// The ends come from the 32-bit type that holds a bound. They are written by std::to_string, so
// without grouping and with a plain hyphen.
std::string CurveBoundRefused() {
    return Join({"целое число от ", std::to_string(std::numeric_limits<std::int32_t>::min()),
                 " до ", std::to_string(std::numeric_limits<std::int32_t>::max())});
}

// Like QuantityErrorText, a reason to follow a field's name; kNone gives an empty text.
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
            // The limit is held in cents and shown in whole units. The integer division drops a
            // remainder, so the text is exact as long as the limit is a multiple of 100.
            return Join({"не больше ", Grouped(std::to_string(exact::kMaxPriceCents / 100))});
    }
    return {};
}

std::string BadCellLine(exact::Department department, exact::Product product) {
    // The range a cell is read in, as the grid's reading takes it, grouped
    // with thin spaces.
    constexpr std::string_view kRange =
        "от −2\u2009147\u2009483\u2009648 до 2\u2009147\u2009483\u2009647";
    // The range is a literal here, not taken from numeric_limits as in CurveBoundRefused, so a
    // change of the type a cell is read into must be repeated by hand.
    return Join({"Первая ячейка, которая не читается как целое число ", kRange, ": ",
                 Quoted(department), ", ", ProductName(product), "."});
}

// Starts with a space because it is a second sentence, to be appended after one such as
// BadCellLine's. The entry is expected already shortened.
std::string BadCellContent(std::string_view shortEntry) {
    return Join({" В ней сейчас: «", shortEntry, "»."});
}

// The headlines from here to HeadlineAfterError open with the same words about the best plan and
// differ in what they say of the program's answer. The caller compares the two and picks one; a
// change to the opening has to be made in each.
std::string HeadlineAnswerIsBest(std::string_view prices, std::string_view best,
                                 std::string_view value) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Ответ программы — тот же план."});
}

// For an answer worth less than the best plan. The difference comes without a sign, as the word
// "меньше" gives its direction: a best value of 880 and an answer of 830 take "50".
std::string HeadlineAnswerBrings(std::string_view prices, std::string_view best,
                                 std::string_view value, std::string_view answer,
                                 std::string_view answerValue, std::string_view less) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Ответ программы ", answer, " дал бы ", answerValue, ", на ", less, " меньше."});
}

// For an answer that is a different plan of equal value; the same plan has HeadlineAnswerIsBest.
std::string HeadlineSameValue(std::string_view prices, std::string_view best,
                              std::string_view value, std::string_view answer) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Ответ программы ", answer, " стоит столько же."});
}

// For an answer worth more than the best plan. That would look like a contradiction, so the
// sentence also says why: in exact numbers the answer breaks a department's limit.
std::string HeadlineAnswerOverLimit(std::string_view prices, std::string_view best,
                                    std::string_view value, std::string_view answer,
                                    std::string_view answerValue, std::string_view more) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Ответ программы ", answer, " дал бы ", answerValue, ", на ", more,
                 " больше, но в точных числах он нарушает предел отдела."});
}

// Also for an answer worth more, but here the reason is that it falls outside the orders and
// demand, not a department's limit.
std::string HeadlineAnswerOutsideOrders(std::string_view prices, std::string_view best,
                                        std::string_view value, std::string_view answer,
                                        std::string_view answerValue, std::string_view more) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Ответ программы ", answer, " дал бы ", answerValue, ", на ", more,
                 " больше, но не укладывается в заказы и спрос."});
}

// For a run that ended in an error: there is no answer to compare, so the message itself is
// quoted.
std::string HeadlineAfterError(std::string_view prices, std::string_view best,
                               std::string_view value, std::string_view error) {
    return Join({"При ценах ", prices, " лучше всего делать ", best, ": стоимость ", value,
                 ". Программа ответа не дала: «", error, "»."});
}

// programsPrices is left out when the chosen prices are the program's own. Otherwise the line
// names both, because the program goes on choosing its answer at its own prices.
std::string PricesLine(std::string_view priceA, std::string_view priceB,
                       std::optional<std::string_view> programsPrices) {
    const std::string start = Join({"Цены: ", ProductName(exact::Product::kA), " ", priceA, ", ",
                                    ProductName(exact::Product::kB), " ", priceB});
    if (!programsPrices) return start + " — цены программы";
    return Join({start, " (программа выбирает при ", *programsPrices, ")"});
}

// One line with a pair of numbers for each department, product A before the slash and B after it,
// as the heading promises.
std::string EntriesLine(const exact::Entries& entries) {
    std::string line = "Мощности (Кухни А / Кухни В):";
    for (const exact::Department d : exact::kAllDepartments) {
        // The first pair follows the colon with a space, the others take a comma. This counts on
        // kStamping being first in kAllDepartments; in another order the comma would come right
        // after the colon.
        line += d == exact::Department::kStamping ? " " : ", ";
        line += DepartmentName(d);
        line += ' ';
        line += Grouped(std::to_string(exact::EntryOf(entries, exact::Product::kA, d)));
        line += " / ";
        line += Grouped(std::to_string(exact::EntryOf(entries, exact::Product::kB, d)));
    }
    return line;
}

std::string AnswerLine(std::string_view plan, std::string_view value) {
    return Join({"Ответ программы: ", plan, ", стоимость ", value});
}

// For chosen prices that differ from the program's: the plan was picked at one pair and is valued
// at the other, and without both the value would be misread. AnswerLine is the short form.
std::string AnswerLineAtPrices(std::string_view plan, std::string_view legacyPrices,
                               std::string_view prices, std::string_view value) {
    return Join({"Ответ программы: ", plan, " (выбран при её ценах ", legacyPrices, "), при ценах ",
                 prices, " стоимость ", value});
}

std::string AnswerErrorLine(std::string_view errorText) {
    return Join({"Ответ программы: сообщение об ошибке «", errorText, "»"});
}

// Prices are passed only where the line has to name them; without them the same line is written
// with no mention of prices.
std::string BestLine(std::string_view plan, std::string_view value,
                     std::optional<std::string_view> prices) {
    if (prices)
        return Join({"Лучший целый план при ценах ", *prices, ": ", plan, ", стоимость ", value});
    return Join({"Лучший целый план: ", plan, ", стоимость ", value});
}

// Names the product that can grow without end when there is one to name; an empty optional means
// that no department limits the output. CompareUnboundedReason has the same two clauses, so keep
// the wording of both alike.
std::string NoBestUnbounded(std::optional<exact::Product> unlimited) {
    const std::string why =
        unlimited ? Join({"выпуск ", Quoted(*unlimited), " не ограничен ни одним отделом"})
                  : Str("ни один отдел не ограничивает выпуск");
    return Join({"Лучшего целого плана нет: ", why, ", план растёт без предела."});
}

// A clause without a full stop, put into NoBestNegative after its colon and usable wherever a
// reason is asked for.
std::string NegativeEntryReason(exact::Department department, exact::Product product) {
    return Join({"отрицательная мощность: ", Quoted(department), ", ", ProductName(product)});
}

std::string NoBestNegative(exact::Department department, exact::Product product) {
    return Join(
        {"Лучший целый план не определён: ", NegativeEntryReason(department, product), "."});
}

// The sentences from here to CompareAnswerOverLimit set the answer against the best plan: no
// answer, equal value, a worse answer, and an answer worth more. As with the headlines, the caller
// decides which holds.
std::string CompareAfterError(std::string_view best, std::string_view value) {
    return Join({"Расчёт прервался ошибкой, а лучший целый план ", best, " стоит ", value, "."});
}

std::string CompareSameValue(std::string_view best) {
    return Join({"Ответ программы стоит столько же, сколько лучший целый план ", best, "."});
}

// The gain is the best value less the answer's, without a sign: 880 against 830 gives "50".
std::string CompareBestGains(std::string_view answer, std::string_view best,
                             std::string_view gain) {
    return Join({"Программа ответила ", answer, ", а лучший целый план ", best, " даёт на ", gain,
                 " больше."});
}

// The excess is the opposite difference, the answer's value less the best one, again without a
// sign.
std::string CompareAnswerOverLimit(std::string_view best, std::string_view excess) {
    return Join({"Ответ программы стоит на ", excess, " больше лучшего целого плана ", best,
                 ": в точных числах он нарушает предел отдела."});
}

// The reason must be a fragment, since the error in brackets and the full stop come after it.
// NoteRunStopped says the same for the chart without the error.
std::string StopLine(int candidate, std::string_view reason, std::string_view error) {
    return Join({"Расчёт прерван на кандидате ", std::to_string(candidate), ": ", reason, " (",
                 error, ")."});
}

// The reasons from here to NearlyParallelReason are fragments without a full stop, so that they
// fit inside StopLine, NoteRunStopped or VerdictAfterError.
std::string TooFarReason(std::string_view coordinate) {
    return Join(
        {"угол слишком далеко: координата ", coordinate, " не помещается в 64-битное целое"});
}

// Both departments of the pair are idle; when one of them is, IdleReason names that one.
std::string BothIdleReason(exact::Department i, exact::Department j) {
    return Join({Quoted(i), " и ", Quoted(j), " не работают ни над одним изделием"});
}

std::string IdleReason(exact::Department idle) {
    return Join({Quoted(idle), " не работает ни над одним изделием"});
}

// Coinciding lines share all their points and parallel ones share none, so neither pair has a
// single crossing to take as a corner. They get separate words because the pictures on the chart
// differ.
std::string CoincideReason(exact::Department i, exact::Department j) {
    return Join({Quoted(i), " и ", Quoted(j), ": линии совпадают"});
}

std::string ParallelReason(exact::Department i, exact::Department j) {
    return Join({Quoted(i), " и ", Quoted(j), ": линии параллельны"});
}

// Not the same as ParallelReason: these lines do cross, and the crossing is lost in the rounding
// of the calculation.
std::string NearlyParallelReason(exact::Department i, exact::Department j) {
    return Join({Quoted(i), " и ", Quoted(j),
                 ": линии почти параллельны, их пересечение потеряно при округлении"});
}

std::string DepartmentPair(exact::Department i, exact::Department j) {
    return Join({DepartmentName(i), " и ", DepartmentName(j)});
}

std::string VerdictAfterError(std::string_view reason, std::string_view error) {
    return Join({reason, " (", error, ")"});
}

std::string VerdictNegative(exact::Product product, std::string_view quantity) {
    return Join({"отрицательное количество ", Quoted(product), ": ", quantity});
}

// The load is a percent of the department's capacity, so for an overload it is above 100.
std::string VerdictOverloaded(exact::Department department, std::string_view load) {
    return Join({"перегружает ", Quoted(department), ": ", load, " %"});
}

std::string LegendDepartment(exact::Department department, std::int32_t entryA,
                             std::int32_t entryB) {
    // Idle means that both entries are 0. With one of them 0 the pair is still shown, as in "0 /
    // 70".
    if (entryA == 0 && entryB == 0) return Join({DepartmentName(department), "   не работает"});
    return Join({DepartmentName(department), "   ", Grouped(std::to_string(entryA)), " / ",
                 Grouped(std::to_string(entryB))});
}

std::string NoteRunStopped(int candidate, std::string_view reason) {
    return Join({"Расчёт прерван на кандидате ", std::to_string(candidate), ": ", reason, "."});
}

std::string NoteNoRegion(std::string_view reason) {
    return Join({"Области допустимых планов нет: ", reason, "."});
}

// The chart's counterpart of NoBestUnbounded: it speaks of the region's missing edge, not of the
// plan.
std::string NoteUnbounded(std::optional<exact::Product> unlimited) {
    if (!unlimited) return "Ни один отдел не ограничивает выпуск: область не имеет края.";
    return Join(
        {"Выпуск ", Quoted(*unlimited), " ничем не ограничен: область уходит за край графика."});
}

// Corners 1 and 2 with whole plan 3 end the note in "углы 1, 2; целые планы 3.". At least one list
// must have a number, or the full stop lands right after the colon.
std::string NoteOutside(const std::vector<int>& corners, const std::vector<int>& wholePlans) {
    std::string note = "За краем графика (числа в таблице):";
    if (!corners.empty()) note += " углы " + Numbers(corners);
    if (!wholePlans.empty()) {
        // The semicolon is needed only between the two groups, so it waits until both are known to
        // be there.
        if (!corners.empty()) note += ';';
        note += " целые планы " + Numbers(wholePlans);
    }
    return note + ".";
}

// The line's equation as a label: prices of 15 and 12,5 at a value of 830 give "15x + 12,5y =
// 830".
std::string ValueLineLabel(std::string_view priceA, std::string_view priceB,
                           std::string_view value) {
    return Join({priceA, "x + ", priceB, "y = ", value});
}

// Several candidates can round to the same whole plan, so their numbers come as a list. It must
// not be empty here: unlike MarkInfo, this text writes the brackets regardless.
std::string PlanInfo(std::string_view plan, const std::vector<int>& candidates,
                     std::string_view value, std::string_view prices,
                     const std::vector<exact::Department>& overloads, bool negative) {
    std::string text =
        Join({"Целый план ", plan, " (", candidates.size() == 1 ? "кандидат " : "кандидаты ",
              Numbers(candidates), ")"});
    // A plan with a negative quantity is discarded, so neither its value nor its overloads are
    // told.
    if (negative) return text + ": отрицательное количество, отброшен";
    text += Join({": стоимость ", value, " при ценах ", prices});
    if (!overloads.empty()) {
        text += "; перегружает " + List(QuotedNames(overloads));
    }
    return text;
}

// The corner is given as it was calculated, which the words point out, so it may differ slightly
// from the exact crossing.
std::string CornerInfo(int candidate, std::string_view departments, std::string_view corner) {
    return Join({"Угол кандидата ", std::to_string(candidate), " (", departments,
                 "), как вычислен: ", corner});
}

namespace {

// "Ответ программы 32  28 (кандидат 2): стоимость 830 при ценах 15 и 12,5".
std::string MarkInfo(std::string_view name, std::string_view plan,
                     const std::vector<int>& candidates, std::string_view value,
                     std::string_view prices, const std::vector<exact::Department>& overloads) {
    std::string text = Join({name, " ", plan});
    // A marked plan need not be one of the candidates; the brackets are then left out together
    // with the numbers.
    if (!candidates.empty())
        text += Join(
            {" (", candidates.size() == 1 ? "кандидат " : "кандидаты ", Numbers(candidates), ")"});
    text += Join({": стоимость ", value, " при ценах ", prices});
    // A plan that keeps within the limits ends after its prices, with no empty list of overloads.
    if (!overloads.empty()) text += "; перегружает " + List(QuotedNames(overloads));
    return text;
}

}  // namespace

// The answer's mark and the best plan's share MarkInfo, so the two texts differ in the opening
// name alone.
std::string AnswerInfo(std::string_view plan, const std::vector<int>& candidates,
                       std::string_view value, std::string_view prices,
                       const std::vector<exact::Department>& overloads) {
    return MarkInfo("Ответ программы", plan, candidates, value, prices, overloads);
}

std::string BestInfo(std::string_view plan, const std::vector<int>& candidates,
                     std::string_view value, std::string_view prices,
                     const std::vector<exact::Department>& overloads) {
    return MarkInfo("Лучший целый план", plan, candidates, value, prices, overloads);
}

// The closing words hold for a true optimum: whole plans are points of the same region, so none
// can be worth more than the best point of it, fractions allowed.
std::string FractionalInfo(std::string_view point, std::string_view value,
                           std::string_view prices) {
    return Join({"Дробный оптимум ", point, ": стоимость ", value, " при ценах ", prices,
                 "; целые планы не стоят больше"});
}

// Adds no full stop, like DepartmentsNotBuilt and CurveNotBuilt: the text about the bad cell
// brings its own, as BadCellLine does.
std::string ChartNotBuilt(std::string_view badCell) {
    return Join({"График не построен: ", badCell});
}

// An empty list gives an empty text, so the result can be appended without a test. The noun is put
// in the singular for exactly one department.
std::string LimitedBy(const std::vector<exact::Department>& departments) {
    if (departments.empty()) return {};
    return Join({departments.size() == 1 ? "Его ограничивает отдел " : "Его ограничивают отделы ",
                 List(QuotedNames(departments)), "."});
}

std::string PricePair(std::string_view priceA, std::string_view priceB) {
    return Join({priceA, " и ", priceB});
}

// Mind the order of the arguments: A's range is followed by B's price and B's range by A's price,
// since each range holds while the other price stays put. The sentence makes no promise for both
// prices moving at once. With lowA "12,5" and no highA the first range reads "от 12,5 без верхней
// границы".
std::string Stability(std::string_view plan, std::string_view lowA,
                      std::optional<std::string_view> highA, std::string_view priceB,
                      std::string_view lowB, std::optional<std::string_view> highB,
                      std::string_view priceA) {
    return Join({"План ", plan, " остаётся лучшим при цене ", ProductName(exact::Product::kA), " ",
                 Range(lowA, highA), " (", ProductName(exact::Product::kB), " по ", priceB,
                 ") и при цене ", ProductName(exact::Product::kB), " ", Range(lowB, highB), " (",
                 ProductName(exact::Product::kA), " по ", priceA, ")."});
}

// The same two ranges, with no plan and no fixed prices: it is read next to the sentence from
// Stability, which gives both.
std::string StabilityExact(std::string_view lowA, std::optional<std::string_view> highA,
                           std::string_view lowB, std::optional<std::string_view> highB) {
    return Join({"Точные границы: цена ", ProductName(exact::Product::kA), " ", Range(lowA, highA),
                 ", цена ", ProductName(exact::Product::kB), " ", Range(lowB, highB), "."});
}

std::string Approximately(std::string_view rounded) {
    return Join({"≈", rounded});
}

std::string DepartmentsNotBuilt(std::string_view badCell) {
    return Join({"Таблица отделов не построена: ", badCell});
}

std::string CurveNotBuilt(std::string_view badCell) {
    return Join({"Кривая не построена: ", badCell});
}

std::string DepartmentsTitle(std::string_view prices) {
    return Join(
        {"Отделы при ценах ", prices, " (загрузка, запас и границы — в % мощности отдела)"});
}

std::array<std::string, 8> DepartmentHeaders(std::int32_t expandPercent) {
    // Eight columns in the order the table's cells must follow. The seventh alone changes, with
    // the percent asked for.
    return {"Отдел",
            "Загрузка: лучший план",
            "Загрузка: ответ программы",
            "Запас",
            "План остаётся лучшим при мощности",
            "Дальше",
            Join({SignedPercent(expandPercent), " % мощности"}),
            "Вывод"};
}

// Explains the table's own words: «Дальше» is a header from DepartmentHeaders and «ниже» comes
// from WithBelow, so renaming either there means changing it here too. The ending follows the sign
// of the percent, as less capacity takes value away and more brings it.
std::string DepartmentsNote(std::int32_t expandPercent) {
    const std::string percent = SignedPercent(expandPercent);
    return Join(
        {"Мощность каждого отдела — в % от нынешней, остальные отделы как есть. «Дальше» — "
         "лучший план, когда мощность отдела дойдёт до верхней границы; «ниже» — когда она "
         "упадёт чуть ниже нижней. Узкое место — отдел, где ",
         percent,
         expandPercent < 0 ? " % мощности отнимают больше всего."
                           : " % мощности дают больше всего."});
}

// The gain goes into the brackets as it comes, so its sign, if wanted, must already be in the
// text.
std::string PlanAndGain(std::string_view plan, std::string_view gain) {
    return Join({plan, " (", gain, ")"});
}

// Both ends are percents of the present capacity, so 100 stands for the department as it is now.
std::string CapacityRange(std::string_view low, std::string_view high) {
    return Join({"от ", low, " до ", high, " %"});
}

// For a range without an upper end: beyond the lower one, more capacity no longer changes the
// plan.
std::string CapacityRangeOpen(std::string_view low) {
    return Join({"от ", low, " %, больше ничего не меняет"});
}

// Adds what becomes best just under the lower end to a text made by CapacityRange or
// CapacityRangeOpen.
std::string WithBelow(std::string_view range, std::string_view below) {
    return Join({range, "; ниже — ", below});
}

// For a cut the bottleneck is the department that loses the most, for an expansion the one that
// gains the most, so the verb follows the sign. The gain is expected as finished text.
std::string VerdictBottleneck(std::int32_t expandPercent, std::string_view gain) {
    if (expandPercent < 0)
        return Join({"узкое место: ", SignedPercent(expandPercent),
                     " % мощности здесь отнимают больше всего, ", gain});
    return Join({"узкое место: ", SignedPercent(expandPercent),
                 " % мощности здесь дают больше всего, ", gain});
}

// Four outcomes: the sign of the percent picks between taking away and bringing, and an empty gain
// means that the value doesn't change. That can happen even in a department that limits the plan,
// for instance when another one limits it too.
std::string VerdictLimitsBest(std::int32_t expandPercent, std::optional<std::string> gain) {
    const std::string percent = SignedPercent(expandPercent);
    if (expandPercent < 0) {
        if (!gain) return Join({"ограничивает лучший план, но ", percent, " % ничего не отнимают"});
        return Join({"ограничивает лучший план; ", percent, " % отнимают ", *gain});
    }
    if (!gain) return Join({"ограничивает лучший план, но ", percent, " % ничего не дают"});
    return Join({"ограничивает лучший план; ", percent, " % дают ", *gain});
}

std::string VerdictSlack(std::string_view slack) {
    return Join({"не ограничивает лучший план: запас ", slack, " %"});
}

// Used instead of an amount when the change leaves no plan that meets the orders, so that there is
// no value to compare.
std::string VerdictLossBreaksOrders(std::int32_t expandPercent) {
    return Join({"при ", SignedPercent(expandPercent), " % мощности здесь заказы не выполнить"});
}

// A cut can go deeper than the slack: with 5 % to spare, a change of -10 % still reaches the plan.
// The text starts with VerdictSlack, so the two verdicts keep the same words.
std::string VerdictSlackButLoss(std::string_view slack, std::int32_t expandPercent,
                                std::string_view loss) {
    return Join({VerdictSlack(slack), ", но ", SignedPercent(expandPercent), " % отнимают ", loss});
}

// Begins with "; " because it continues another verdict; an empty list adds nothing to it.
std::string ThenLimitedBy(const std::vector<exact::Department>& departments) {
    if (departments.empty()) return {};
    return Join({departments.size() == 1 ? "; дальше ограничивает " : "; дальше ограничивают ",
                 List(QuotedNames(departments))});
}

std::string CurveNow(std::int32_t value) {
    return "сейчас " + Grouped(std::to_string(value));
}

std::string CurveAnswerLegend(std::string_view legacyPrices, std::string_view prices) {
    // Compares the formatted texts, not the prices, so both must be made in the same format or
    // equal prices would pass for different ones.
    if (legacyPrices == prices) return "ответ программы";
    return Join({"ответ программы (выбран при ценах ", legacyPrices, ")"});
}

std::string CurveValueAxis(std::string_view prices) {
    return Join({"Стоимость при ценах ", prices});
}

std::string CurveTitle(std::string_view entryName, std::string_view from, std::string_view to,
                       std::string_view prices) {
    return Join(
        {"Кривая по числу «", entryName, "» от ", from, " до ", to, ", при ценах ", prices});
}

// Equal ends collapse into one number: 880 and 880 give "880", not a range from a number to
// itself. The test is on the text, so values that round to the same digits collapse as well.
std::string ValueRange(std::string_view low, std::string_view high) {
    if (low == high) return std::string(low);
    return Join({"от ", low, " до ", high});
}

// One stretch of the curve where the run ends in an error, an item for the list of gaps in
// CurveDescription.
std::string CurveGapText(std::string_view name, std::string_view from, std::string_view to) {
    return Join({"«", name, "» при числе от ", from, " до ", to});
}

// The curve in words, for a reader who can't see it. A dash stands where no point has a value, and
// the sentence about interruptions is left out when there are no gaps.
std::string CurveDescription(std::string_view title, std::optional<std::string> answer,
                             std::optional<std::string> best,
                             const std::vector<std::string>& gaps) {
    std::string text =
        Join({title, ". Ответ программы стоит ", answer ? std::string_view(*answer) : "—",
              ", лучший целый план — ", best ? std::string_view(*best) : "—", "."});
    if (!gaps.empty()) text += Join({" Расчёт прерывается: ", List(gaps), "."});
    return text;
}

// Three lines of a tooltip. The answer and the best plan may also be an error or a reason, as they
// are put in unchanged.
std::string CurvePoint(std::string_view entryName, std::int32_t entry, std::string_view answer,
                       std::string_view best) {
    return Join({entryName, " = ", Grouped(std::to_string(entry)), "\nОтвет программы: ", answer,
                 "\nЛучший целый план: ", best});
}

// Used for both the answer and the best plan, so the two lines of a tooltip read alike.
std::string CurvePlanValue(std::string_view plan, std::string_view value) {
    return Join({plan, ", стоимость ", value});
}

std::string PriceCurveAxis(exact::Product product) {
    return Join({"Цена ", ProductName(product)});
}

// A curve over one product's price holds the other's still, so the axis names that other product
// and its price.
std::string PriceCurveValueAxis(exact::Product other, std::string_view fixed) {
    return Join({"Стоимость, ", ProductName(other), " по ", fixed});
}

// The first product is the one whose price runs along the curve, the second the one whose price is
// fixed; swapping them gives a title that reads well and is wrong.
std::string PriceCurveTitle(exact::Product product, std::string_view from, std::string_view to,
                            exact::Product other, std::string_view fixed) {
    return Join({"Кривая по цене ", ProductName(product), " от ", from, " до ", to, ", ",
                 ProductName(other), " по ", fixed});
}

std::string PriceCurveNow(std::string_view price) {
    return Join({"сейчас ", price});
}

// Reads as a continuation of "Лучший план меняется" in PriceCurveDescription, which is why it
// begins in lower case and has no full stop.
std::string PriceBreak(std::string_view price, std::string_view before, std::string_view after) {
    return Join({"при ", price, ": ", before, " → ", after});
}

// Unlike in CurveDescription the best plan's value is not optional here; the answer's still is,
// and shows a dash when absent.
std::string PriceCurveDescription(std::string_view title, std::optional<std::string> answer,
                                  std::string_view best, const std::vector<std::string>& breaks,
                                  const std::vector<std::string>& gaps) {
    std::string text =
        Join({title, ". Ответ программы стоит ", answer ? std::string_view(*answer) : "—",
              ", лучший целый план — ", best, "."});
    if (!breaks.empty()) text += Join({" Лучший план меняется ", List(breaks), "."});
    // Plan changes come before interruptions, and each sentence brings its own leading space, so
    // leaving one out doesn't leave a double gap.
    if (!gaps.empty()) text += Join({" Расчёт прерывается: ", List(gaps), "."});
    return text;
}

std::string PriceCurvePoint(exact::Product product, std::string_view price, std::string_view answer,
                            std::string_view best) {
    return Join({"Цена ", ProductName(product), " = ", price, "\nОтвет программы: ", answer,
                 "\nЛучший целый план: ", best});
}

// Picks the Russian form of the noun by the count: 1 and 21 take "знак", 2 to 4 and 22 take
// "знака", 5, 11 and 112 take "знаков".
std::string Characters(std::size_t count) {
    // A no-break space, not the thin one of the analysis's numbers: the
    // length stands in running text that wraps (the summary, a cell's
    // quote), and a thin space is a place where a line may break.
    const std::string digits = GroupDigits(std::to_string(count), kNoBreakSpace, 4);
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    std::string_view word = "знаков";
    // Counts ending in 11 to 14 keep "знаков" although their last digit would choose another form:
    // 112 ends in 12 and stays, while 102 ends in 02 and goes on to the last digit.
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "знак";
        else if (last >= 2 && last <= 4)
            word = "знака";
    }
    return Join({digits, " ", word});
}

// An unnamed scenario is known by its letter alone, without the dash.
std::string ScenarioHeader(std::string_view letter, std::string_view name) {
    std::string text = Join({"Сценарий ", letter});
    if (!name.empty()) text += Join({" — ", name});
    return text;
}

std::string CompareLoad(exact::Department department) {
    return Join({DepartmentName(department), ": загрузка"});
}

std::string CompareRange(exact::Department department) {
    return Join({DepartmentName(department), ": границы мощности"});
}

// For scenarios that agree in both plan and value; one value is given because it holds for both.
std::string CompareSamePlan(std::string_view plan, std::string_view value) {
    return Join(
        {"В обоих сценариях лучший план один и тот же: ", plan, ", стоимость ", value, "."});
}

// For a tie in value between different plans: the plan named belongs to the scenario of the given
// letter.
std::string CompareSameValueOtherPlan(std::string_view letter, std::string_view plan,
                                      std::string_view value) {
    return Join({"В сценарии ", letter, " лучший план ", plan, ", стоимость та же: ", value, "."});
}

// The difference comes without a sign, and `more` picks its direction. For a scenario Б worth 50
// more with the stamping department given, the sentence ends in "на 50 больше: «Штамповка»
// ограничивает позже.".
std::string CompareBestPlans(std::string_view letter, std::string_view plan, std::string_view by,
                             bool more, const std::vector<exact::Department>& sooner) {
    std::string text = Join(
        {"В сценарии ", letter, " лучший план ", plan, ", на ", by, more ? " больше" : " меньше"});
    // The departments explain the difference. Whether they limit later or sooner follows from
    // `more`, not from the list, so the caller must pass those that fit the direction.
    if (!sooner.empty()) {
        const bool one = sooner.size() == 1;
        text += Join({": ", List(QuotedNames(sooner)), " ", one ? "ограничивает" : "ограничивают",
                      more ? " позже" : " раньше"});
    }
    return text + ".";
}

// Bad input in one scenario rules out the comparison, so the sentence points to the cell to
// correct.
std::string CompareBadScenario(std::string_view letter, exact::Department department,
                               exact::Product product) {
    return Join({"В сценарии ", letter, " неверные данные (", Quoted(department), ", ",
                 ProductName(product), "): лучшие планы не сравнить."});
}

// The short form for a table cell; CompareNoBest makes a sentence of the same kind of reason, in
// brackets.
std::string CompareNoBestCell(std::string_view reason) {
    return Join({"нет: ", reason});
}

// The two clauses of NoBestUnbounded without its frame, so that they fit into a cell or into the
// brackets of CompareNoBest.
std::string CompareUnboundedReason(std::optional<exact::Product> unlimited) {
    return unlimited ? Join({"выпуск ", Quoted(*unlimited), " не ограничен ни одним отделом"})
                     : Str("ни один отдел не ограничивает выпуск");
}

std::string CompareNoBest(std::string_view letter, std::string_view reason) {
    return Join({"В сценарии ", letter, " лучшего целого плана нет (", reason, ")."});
}

// For one scenario with a best plan and one without: the two letters must differ, the first being
// the scenario that has none.
std::string CompareNoBestAgainst(std::string_view letter, std::string_view reason,
                                 std::string_view otherLetter, std::string_view plan,
                                 std::string_view value) {
    return Join({"В сценарии ", letter, " лучшего целого плана нет (", reason, "), а в сценарии ",
                 otherLetter, " лучший план ", plan, ", стоимость ", value, "."});
}

std::string CompareEntryChange(exact::Department department, exact::Product product,
                               std::string_view from, std::string_view to) {
    // EntryName takes the product first, this function the department first. The result reads
    // "Штамповка, Кухни А 70 → 80".
    return Join({EntryName(product, department), " ", from, " → ", to});
}

// Expects at least one change, as otherwise the colon is followed by the full stop.
std::string CompareEntries(std::string_view letter, const std::vector<std::string>& changes) {
    std::string text = Join({"Другие числа в сценарии ", letter, ": "});
    // Separated by semicolons because an entry's name already has a comma inside.
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i == 0 ? "" : "; ") + changes[i];
    return text + ".";
}

// The letters А and Б are fixed in this text, as in CompareAnswers and CompareBottlenecks, so the
// arguments must come in that order. The ending warns that the two values are not at the same
// prices.
std::string ComparePrices(std::string_view pricesA, std::string_view pricesB) {
    return Join({"Цены разные: в А ", pricesA, ", в Б ", pricesB,
                 "; стоимость — при ценах своего сценария."});
}

std::string CompareAnswers(std::string_view answerA, std::string_view answerB) {
    return Join({"Ответ программы: в А ", answerA, ", в Б ", answerB, "."});
}

std::string CompareBottlenecks(std::string_view bottleneckA, std::string_view bottleneckB) {
    return Join({"Узкое место: в А ", bottleneckA, ", в Б ", bottleneckB, "."});
}

std::string CompareChartTitle(std::string_view pricesA, std::string_view pricesB) {
    // Equal price texts are named once. This too compares formatted text, so both sides need the
    // same format.
    if (pricesA == pricesB) return Join({"Допустимые планы сценариев А и Б — при ценах ", pricesA});
    return Join({"Допустимые планы сценариев А и Б — при ценах ", pricesA, " и ", pricesB});
}

// The legend's words for a scenario's region; CompareLegendBest has those for its best plan, and
// CompareBestLabel the shorter label of letter and plan.
std::string CompareLegendRegion(std::string_view letter) {
    return Join({"Сценарий ", letter, ": допустимые планы"});
}

std::string CompareLegendBest(std::string_view letter, std::string_view plan) {
    return Join({"Сценарий ", letter, ": лучший план ", plan});
}

std::string CompareBestLabel(std::string_view letter, std::string_view plan) {
    return Join({letter, ": ", plan});
}

std::string CompareNoRegion(std::string_view letter, std::string_view reason) {
    return Join({"Сценарий ", letter, ": области нет — ", reason, "."});
}

// An endless region can't be drawn whole, so the note keeps the visible edge from being taken for
// a limit.
std::string CompareRegionUnbounded(std::string_view letter) {
    return Join({"Сценарий ", letter, ": область не ограничена, показана её часть."});
}

std::string CompareChartDescription(std::string_view sentence) {
    // The colours are named in words, so a change to the colours the chart is drawn in must be
    // repeated here. The sentence appended brings its own full stop.
    return Join(
        {"График двух сценариев: по горизонтали Кухни А, по вертикали Кухни В; область "
         "сценария А — синяя, сценария Б — оранжевая. ",
         sentence});
}

// A plan takes two columns, one for each product, followed by its value, so that a spreadsheet
// gets single numbers. The rows must keep this order: the entry, three columns of the answer,
// three of the best plan.
std::array<std::string, 7> CurveCsvHeaders(std::string_view entryName) {
    return {Str(entryName),
            Join({"Ответ программы: ", ProductName(exact::Product::kA)}),
            Join({"Ответ программы: ", ProductName(exact::Product::kB)}),
            "Стоимость ответа",
            Join({"Лучший целый план: ", ProductName(exact::Product::kA)}),
            Join({"Лучший целый план: ", ProductName(exact::Product::kB)}),
            "Стоимость лучшего плана"};
}

}  // namespace analysis::words
