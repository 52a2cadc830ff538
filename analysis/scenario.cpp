/*
 * Turns a scenario's JSON text into a Scenario and writes one back out. Reading goes from
 * ReadScenario to ReadDocument, which checks size, encoding, syntax and version in that order
 * before it looks at the contents, and gives the optional parts to small helpers. A helper returns
 * a usable value or calls Refuse, whose exception ReadScenario catches and turns into one
 * sentence, so a half-read scenario does not get out. Prices and the expansion percent are tested
 * by the same parsers that serve typed text, but the scenario keeps the price texts themselves.
 * WriteScenario builds the members in the order they are to stand in the file.
 */
#include "analysis/scenario.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "analysis/departments.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// U+FEFF in UTF-8. It is cut off before the encoding check and the parse, so the line and column
// in a message count from the byte after it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A reason for refusing the file; Read turns it into the message.
struct Refused {
    // A clause without its full stop: Refusal puts the file's name before it and the stop after
    // it.
    std::string reason;
};

// Being noreturn, it ends the path at a failed check, so the code after the check may dereference
// the optional or iterator just tested.
[[noreturn]] void Refuse(std::string reason) {
    throw Refused{std::move(reason)};
}

std::string Quote(std::string_view text) {
    return std::string("«").append(text).append("»");
}

// Line and column (both from 1, the column in bytes) of a byte offset, so
// that a hand-edited file's fault can be found in an editor.
std::string Where(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "строка " + std::to_string(line) + ", знак " + std::to_string(offset - lineStart + 1);
}

// The offset of the first byte that does not belong to well-formed UTF-8,
// or nothing. Overlong forms, surrogates and values past U+10FFFF are not.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    // Plain char may be signed, and then a byte such as 0xC2 would be negative and fail the range
    // tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        // The bounds of the second byte. Just four lead bytes narrow them; later bytes of a
        // sequence take the full 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could begin nothing but overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would encode a value under U+0800, which fits in
            // two bytes; after 0xED one above 0x9F would encode a surrogate, U+D800 to U+DFFF.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same for four bytes: 0xF0 with less than 0x90 stays under U+10000, and 0xF4 with
            // more than 0x8F passes U+10FFFF.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A continuation byte with no lead before it, 0xC0, 0xC1, or 0xF5 and up.
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // A sequence cut short by the end of the text is reported at its lead byte, as is one
            // with a wrong later byte, since the whole character is at fault.
            if (i + k >= text.size()) return i;
            const unsigned char next = byte(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::nullopt;
}

// Names a cell by its place in the file's list, which runs down product A's column and then B's:
// index 5 is past the first four, so it is product B, and 5 % 4 = 1 is the second department.
std::string CellName(std::size_t index) {
    constexpr std::size_t kRows = exact::kDepartments;
    const auto product = index < kRows ? exact::Product::kA : exact::Product::kB;
    const auto department = static_cast<exact::Department>(index % kRows);
    return words::Quoted(department) + ", " + words::Quoted(product);
}

// A missing member reads as an empty text, while one of another type, null included, is refused.
std::string OptionalText(const json& document, const char* key) {
    const auto it = document.find(key);
    if (it == document.end()) return {};
    if (!it->is_string()) Refuse(Quote(key) + " должно быть текстом");
    return it->get<std::string>();
}

// Returns the price as it was written, not the parsed cents, so that "11,40" does not come back as
// "11,4". ParsePrice is called here for its verdict alone.
std::string PriceText(const json& prices, const char* key, exact::Product product,
                      std::string fallback) {
    const auto it = prices.find(key);
    if (it == prices.end()) return fallback;
    const std::string name = "цена " + std::string(words::ProductName(product));
    if (!it->is_string()) Refuse(name + " должна быть текстом, например \"18\" или \"11,40\"");
    std::string text = it->get<std::string>();
    std::int64_t cents = 0;
    const exact::PriceError error = exact::ParsePrice(text, &cents);
    if (error != exact::PriceError::kNone)
        Refuse(name + " " + Quote(text) + " — " + words::PriceErrorText(error));
    return text;
}

// A whole number within [low, high], or nothing when it is not one.
std::optional<std::int64_t> WholeNumber(const json& value, std::int64_t low, std::int64_t high) {
    std::int64_t number = 0;
    // The library keeps non-negative integers as unsigned, and is_number_integer is true for them
    // too, so this test must come first. Comparing before the cast stops a value above the signed
    // 64-bit range from turning negative. The comparison needs `high` to be non-negative, as it is
    // in each call here.
    if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<std::uint64_t>();
        if (unsignedNumber > static_cast<std::uint64_t>(high)) return std::nullopt;
        number = static_cast<std::int64_t>(unsignedNumber);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        // Reached by 25.0 as well as by "25": a number with a fraction part is a float to the
        // library even when its value is whole. So is an integer too long for 64 bits.
        return std::nullopt;
    }
    if (number < low || number > high) return std::nullopt;
    return number;
}

// Missing and null both mean that no end was set. Any other value must fit in 32 bits, which makes
// the narrowing at the end exact.
std::optional<std::int32_t> CurveEnd(const json& curve, const char* key) {
    const auto it = curve.find(key);
    if (it == curve.end() || it->is_null()) return std::nullopt;
    const auto value = WholeNumber(*it, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    if (!value) Refuse("конец кривой " + Quote(key) + " — " + words::CurveBoundRefused());
    return static_cast<std::int32_t>(*value);
}

// Starts from a default CurveChoice and overwrites what the file names, so an empty object is a
// valid curve with the default settings.
CurveChoice ReadCurve(const json& curve) {
    if (!curve.is_object())
        Refuse(Quote("curve") +
               " должно быть объектом {\"product\", \"department\", \"from\", \"to\"}");
    CurveChoice choice;
    if (const auto it = curve.find("product"); it != curve.end()) {
        // A JSON value of another type compares unequal to a string, so a number or null falls
        // through to the refusal without a type test of its own.
        if (*it == "a") {
            choice.product = exact::Product::kA;
        } else if (*it == "b") {
            choice.product = exact::Product::kB;
        } else {
            Refuse("изделие кривой " + Quote("product") + " — \"a\" или \"b\"");
        }
    }
    if (const auto it = curve.find("department"); it != curve.end()) {
        const auto number = WholeNumber(*it, 1, exact::kDepartments);
        if (!number) Refuse("отдел кривой " + Quote("department") + " — номер от 1 до 4");
        // The file counts departments from 1 and the enum from 0, so 1 becomes value 0;
        // WriteScenario adds the 1 back.
        choice.department = static_cast<exact::Department>(*number - 1);
    }
    choice.from = CurveEnd(curve, "from");
    choice.to = CurveEnd(curve, "to");
    // A range set by hand has both ends; without them the curve follows the
    // entry.
    if (choice.from.has_value() != choice.to.has_value())
        Refuse("у кривой нужны оба конца, " + Quote("from") + " и " + Quote("to") +
               ", или ни одного");
    // Over a price: whose, and its range as prices are written.
    if (const auto it = curve.find("over"); it != curve.end()) {
        if (*it == "price")
            choice.over = CurveOver::kPrice;
        else if (*it != "entry")
            Refuse("кривая " + Quote("over") + " — \"entry\" или \"price\"");
    }
    if (const auto it = curve.find("price"); it != curve.end()) {
        if (*it == "a")
            choice.priceProduct = exact::Product::kA;
        else if (*it == "b")
            choice.priceProduct = exact::Product::kB;
        else
            Refuse("цена кривой " + Quote("price") + " — \"a\" или \"b\"");
    }
    // Unlike PriceText this keeps the parsed cents, since the choice holds the ends as numbers:
    // "6.25" becomes 625. A bare JSON number is refused as not a number, because prices are texts
    // in this format.
    const auto priceEnd = [&curve](const char* key) -> std::optional<std::int64_t> {
        const auto it = curve.find(key);
        if (it == curve.end() || it->is_null()) return std::nullopt;
        std::int64_t cents = 0;
        const exact::PriceError error = it->is_string()
                                            ? exact::ParsePrice(it->get<std::string>(), &cents)
                                            : exact::PriceError::kNotANumber;
        if (error != exact::PriceError::kNone)
            Refuse("конец кривой " + Quote(key) + " — " + words::PriceErrorText(error));
        return cents;
    };
    // Read and checked whether or not the curve runs over a price, so a faulty end refuses the
    // file even when "over" is "entry".
    choice.priceFrom = priceEnd("price_from");
    choice.priceTo = priceEnd("price_to");
    if (choice.priceFrom.has_value() != choice.priceTo.has_value())
        Refuse("у кривой по цене нужны оба конца, " + Quote("price_from") + " и " +
               Quote("price_to") + ", или ни одного");
    return choice;
}

Scenario ReadDocument(std::string_view text) {
    if (text.size() > kScenarioMaxBytes) Refuse("файл больше 1 МиБ");
    // Editors on Windows begin a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (const auto bad = FirstInvalidUtf8(text))
        Refuse("текст не в кодировке UTF-8 (" + Where(text, *bad) + ")");
    // The text is known to be valid UTF-8 by now, so a failure here is one of JSON syntax and can
    // be reported as such.
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        // The library counts the bytes it has read from 1, while Where takes an offset from 0. The
        // test for 0 keeps the unsigned subtraction from wrapping.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        Refuse("это не JSON (" + Where(text, offset) + ")");
    }
    if (!document.is_object()) Refuse("это не сценарий: нет объекта JSON {…}");
    // Looked at before the other members, so that a file of another version is told so instead of
    // being blamed for its cells.
    const auto version = document.find("kitchenplan");
    if (version == document.end())
        Refuse("это не сценарий: нет номера версии " + Quote("kitchenplan"));
    // Equal limits accept just the one integer. The text "1" and 1.0 are refused, and dump shows
    // the value in whatever type the file gave it.
    if (!WholeNumber(*version, kScenarioVersion, kScenarioVersion))
        Refuse("версия " + Quote(version->dump()) + ", а читается только версия " +
               std::to_string(kScenarioVersion));

    Scenario scenario;
    scenario.name = OptionalText(document, "name");
    scenario.note = OptionalText(document, "note");

    const auto cells = document.find("cells");
    if (cells == document.end()) Refuse("нет ячеек " + Quote("cells"));
    if (!cells->is_array()) Refuse(Quote("cells") + " должно быть списком из восьми текстов");
    // The loop below indexes the JSON array up to the size of scenario.cells, so the counts must
    // agree before it starts.
    if (cells->size() != scenario.cells.size())
        Refuse("в " + Quote("cells") + " " + std::to_string(cells->size()) +
               " ячеек, а должно быть восемь");
    for (std::size_t i = 0; i < scenario.cells.size(); ++i) {
        const json& cell = (*cells)[i];
        if (!cell.is_string())
            Refuse("ячейка " + std::to_string(i + 1) + " (" + CellName(i) + ") — не текст");
        scenario.cells[i] = cell.get<std::string>();
    }

    if (const auto prices = document.find("prices"); prices != document.end()) {
        if (!prices->is_object())
            Refuse(Quote("prices") + " должно быть объектом {\"a\": \"15\", \"b\": \"12,5\"}");
        // The fallback is the scenario's own default, so a file that gives just "a" keeps "12,5"
        // for the other product.
        scenario.priceA = PriceText(*prices, "a", exact::Product::kA, scenario.priceA);
        scenario.priceB = PriceText(*prices, "b", exact::Product::kB, scenario.priceB);
    }
    if (const auto expand = document.find("expand"); expand != document.end()) {
        // The E field's own rule, given a whole number.
        const auto whole =
            WholeNumber(*expand, exact::kMinExpandPercent - 1000, exact::kMaxExpandPercent);
        // The field's parser takes text, so the number is written out for it: 25 becomes "25". A
        // value that WholeNumber turned away leaves an empty optional and ends in the same refusal
        // as one the parser rejects.
        const auto percent =
            whole ? ParseExpandPercent(std::to_string(*whole)) : std::optional<std::int32_t>();
        if (!percent)
            Refuse("прибавка мощности " + Quote("expand") + " — " + words::ExpandRefused());
        scenario.expandPercent = static_cast<std::int32_t>(*percent);
    }
    if (const auto curve = document.find("curve"); curve != document.end())
        scenario.curve = ReadCurve(*curve);
    return scenario;
}

// An empty file name gives a general opening instead of empty quotation marks.
std::string Refusal(std::string_view fileName, std::string_view reason) {
    std::string message = fileName.empty() ? std::string("Сценарий не открыт: ")
                                           : "Файл " + Quote(fileName) + " не открыт: ";
    message.append(reason);
    message.push_back('.');
    return message;
}

}  // namespace

// Sets one of the two results: the scenario is assigned after ReadDocument has returned, so a
// refusal leaves it empty. Other exceptions, such as a failed allocation, pass through to the
// caller.
ScenarioRead ReadScenario(std::string_view text, std::string_view fileName) {
    ScenarioRead read;
    try {
        read.scenario = ReadDocument(text);
    } catch (const Refused& refused) {
        read.refusal = Refusal(fileName, refused.reason);
    }
    return read;
}

std::string ScenarioUnreadable(std::string_view fileName, std::string_view reason) {
    return Refusal(fileName, reason);
}

std::string WriteScenario(const Scenario& scenario) {
    // The library's plain json type sorts the keys by name; the ordered one keeps them as
    // inserted, which fixes the order of members in the file.
    ordered_json document;
    document["kitchenplan"] = kScenarioVersion;
    document["name"] = scenario.name;
    document["note"] = scenario.note;
    document["cells"] = ordered_json::array();
    for (const std::string& cell : scenario.cells) document["cells"].push_back(cell);
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    document["prices"] = {{"a", scenario.priceA}, {"b", scenario.priceB}};
    document["expand"] = scenario.expandPercent;
    ordered_json curve;
    curve["product"] = scenario.curve.product == exact::Product::kA ? "a" : "b";
    curve["department"] = exact::Index(scenario.curve.department) + 1;
    // An end that is not set is left out, and CurveEnd reads its absence as no end.
    if (scenario.curve.from) curve["from"] = *scenario.curve.from;
    if (scenario.curve.to) curve["to"] = *scenario.curve.to;
    // Only a curve over a price says so: a file over an entry stays as it was.
    if (scenario.curve.over == CurveOver::kPrice) {
        // Price ends held by a curve over an entry are not written, so they do not survive a save.
        // Those written use a point whatever separator the window shows.
        curve["over"] = "price";
        curve["price"] = scenario.curve.priceProduct == exact::Product::kA ? "a" : "b";
        if (scenario.curve.priceFrom)
            curve["price_from"] = exact::FormatCents(*scenario.curve.priceFrom, ".");
        if (scenario.curve.priceTo)
            curve["price_to"] = exact::FormatCents(*scenario.curve.priceTo, ".");
    }
    document["curve"] = std::move(curve);
    std::string text = document.dump(2, ' ', false, ordered_json::error_handler_t::replace);
    text.push_back('\n');
    return text;
}

}  // namespace analysis
