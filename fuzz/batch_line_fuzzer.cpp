// Fuzzes a whole run through the batch front end's reading and line handling
// (batch::LineReader, batch::AnswerCase, batch::ExplainCase).
//
// The first input byte picks how the rest becomes lines. Its low bit clear:
// the bytes are a whole input, cut into lines as the batch tool reads it, fed
// to the reader in two pieces split where the first byte's other bits say.
// Its low bit set: the bytes describe eight entries (value, spelling, or a
// deliberately bad text) and the harness writes the line, so that most lines
// reach the calculation instead of stopping at a bad entry.
//
// The lines must be those of an independent reading of the input, wherever it
// was split. Every answer must be one of the known forms, a result must be two
// whole numbers without sign that fit every department, and the answer must
// depend only on the entered values: not on their spelling, and not on what
// ran before. --explain must give the same answer in one valid JSON object.
//
// --explain runs twice: at the default prices, where the best plan must be
// the oracle's (tests/oracle, the first exact solver), and at prices and an expansion taken from
// the input (structured lines: the bytes after the first; raw input: one of a few fixed sets).
// There the what-if members must agree with each other: the value is that of x and y at the prices,
// the plan and every hull corner fit every department, no corner is worth more, and each
// expansion's gain is its value less the best one.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/whatif.h"
#include "fuzz/fuzz_check.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/convert.h"
#include "tests/oracle/best_plan.h"
#include "tools/batch.h"

namespace {

constexpr std::string_view kBadEntryAnswer =
    "message\tВведены не корректные\\r\\nначальные данные.";
constexpr std::string_view kZeroDivideAnswer = "error\tFloating point division by zero.";
constexpr std::string_view kInvalidOpAnswer = "error\tInvalid floating point operation.";
constexpr std::string_view kResultHead = "message\t";

constexpr std::string_view kWorkedExample = "61\t85\t32\t0\t60\t51\t0\t37";
constexpr std::string_view kAllZeros = "0\t0\t0\t0\t0\t0\t0\t0";

// The eight entries of a line, or nothing for an entry that is not one.
using Entries = std::vector<std::optional<std::int32_t>>;

std::vector<std::string_view> SplitAtTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string JoinWithTabs(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) line += '\t';
        line += fields[i];
    }
    return line;
}

std::string Hex(std::uint32_t bits, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[bits % 16]);
        bits /= 16;
    } while (bits != 0);
    return out;
}

// One entry of a structured line: its text, and its value if the text is a
// valid spelling of one. Which spellings are valid is known here by
// construction, independently of the conversion under test.
struct Cell {
    std::string text;
    std::optional<std::int32_t> value;
};

std::int32_t EntryValue(fuzz::Bytes& in, int kind) {
    static constexpr std::int32_t kInteresting[] = {
        0,    1,    -1,  2,   3,   4,   -2,      -3,        -4,        10,           20,  22,
        26,   32,   37,  51,  60,  61,  85,      100,       101,       99,           120, 312,
        2218, 2219, -26, -76, -21, -57, 1 << 30, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    switch (kind) {
        case 0:
            return in.Take<std::int8_t>();
        case 1:
            return in.Take<std::int16_t>();
        case 2:
            return in.Take<std::int32_t>();
        default:
            return kInteresting[in.Take<std::uint8_t>() % std::size(kInteresting)];
    }
}

Cell MakeCell(fuzz::Bytes& in) {
    const auto control = in.Take<std::uint8_t>();
    const std::int32_t v = EntryValue(in, control & 3);
    const auto bits = static_cast<std::uint32_t>(v);
    const std::string decimal = std::to_string(v);
    const std::string unsignedDecimal = v < 0 ? decimal.substr(1) : decimal;
    const char* sign = v < 0 ? "-" : "+";
    switch ((control >> 2) & 7) {
        case 0:
            return {decimal, v};
        case 1:
            return {sign + std::string("000") + unsignedDecimal, v};
        case 2:
            return {"   " + decimal, v};
        case 3:
            return {"$" + Hex(bits, false), v};
        case 4:  // the bits of -v, negated back by the sign
            return {"-0x" + Hex(0u - bits, true), v};
        case 5:
            return {" X" + Hex(bits, true), v};
        case 6:
            return {"+0X00" + Hex(bits, false), v};
        default:
            break;
    }
    // Texts that are not entries: near misses of the spellings above.
    switch (control >> 5) {
        case 0:
            return {decimal + " ", std::nullopt};
        case 1:
            return {decimal + ".0", std::nullopt};
        case 2:
            return {"", std::nullopt};
        case 3:  // the same digits 2^32 away: out of range
            return {std::to_string(static_cast<std::int64_t>(v) + (v < 0 ? -1 : 1) * (1LL << 32)),
                    std::nullopt};
        case 4: {  // a ninth significant hex digit: 33 bits or more
            std::string digits = Hex(bits, false);
            digits.insert(0, 8 - digits.size(), '0');
            return {"$1" + digits, std::nullopt};
        }
        case 5:
            return {"- " + unsignedDecimal, std::nullopt};
        case 6:
            return {"0x", std::nullopt};
        default:
            return {"\xC2\xA0" + decimal, std::nullopt};
    }
}

// Reads a result quantity: a whole number without sign, as plain digits
// below 1E15 or as a scientific mantissa with an exponent of at least 15.
std::optional<long double> ReadQuantity(std::string_view q) {
    const auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::size_t e = q.find('E');
    if (e == std::string_view::npos) {
        if (!allDigits(q) || q.size() > 15 || (q.size() > 1 && q[0] == '0')) return std::nullopt;
    } else {
        const std::string_view mantissa = q.substr(0, e);
        const std::string_view exponent = q.substr(e + 1);
        if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return std::nullopt;
        if (mantissa.size() > 1) {
            const std::string_view fraction = mantissa.substr(1);
            if (fraction.size() < 2 || fraction[0] != '.' || !allDigits(fraction.substr(1)) ||
                fraction.back() == '0' || fraction.size() - 1 > 14)
                return std::nullopt;
        }
        if (!allDigits(exponent) || exponent[0] == '0' || exponent.size() > 3 ||
            std::atoi(std::string(exponent).c_str()) < 15)
            return std::nullopt;
    }
    return std::strtold(std::string(q).c_str(), nullptr);
}

// The plan shown must fit every department: units times percentage per unit
// add up to at most 100. The slack covers the 15-digit rounding of the
// quantities shown and the rounding of each percentage to a double.
void CheckPlanFits(long double x, long double y, const Entries& entries) {
    for (int d = 0; d < 4; ++d) {
        const std::int32_t a = *entries[static_cast<std::size_t>(d)];
        const std::int32_t b = *entries[static_cast<std::size_t>(d + 4)];
        const long double termA = a != 0 ? x * (100.0L / a) : 0.0L;
        const long double termB = b != 0 ? y * (100.0L / b) : 0.0L;
        const long double slack = 1e-14L * (std::fabs(termA) + std::fabs(termB)) + 1e-12L;
        if (termA + termB > 100 + slack) {
            const std::string seen = "department " + std::to_string(d + 1) + " at " +
                                     std::to_string(static_cast<double>(termA + termB)) +
                                     " percent";
            fuzz::Fail("the plan shown fits every department", seen);
        }
    }
}

void CheckAnswerForm(const std::string& answer, const Entries& entries) {
    fuzz::Require(answer.find_first_of("\r\n") == std::string::npos,
                  "an answer holds no raw CR or LF", answer);
    bool allValid = true;
    for (const auto& entry : entries) allValid = allValid && entry.has_value();
    if (!allValid) {
        fuzz::Require(answer == kBadEntryAnswer, "a bad entry gives the bad-entry message", answer);
        return;
    }
    if (answer == kZeroDivideAnswer || answer == kInvalidOpAnswer) return;
    fuzz::Require(answer != kBadEntryAnswer, "valid entries never give the bad-entry message",
                  answer);
    fuzz::Require(answer.starts_with(kResultHead), "an answer has one of the known forms", answer);
    const std::string_view result = std::string_view(answer).substr(kResultHead.size());
    const std::size_t gap = result.find("  ");
    fuzz::Require(gap != std::string_view::npos, "a result is two quantities two spaces apart",
                  answer);
    const auto x = ReadQuantity(result.substr(0, gap));
    const auto y = ReadQuantity(result.substr(gap + 2));
    fuzz::Require(x && y, "result quantities are whole numbers without sign", answer);
    CheckPlanFits(*x, *y, entries);
}

// The x87 control word and the SSE control bits (the exception flags left out).
std::uint32_t FpuModes() {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t x87 = 0;
    std::uint32_t mxcsr = 0;
    __asm__ volatile("fnstcw %0" : "=m"(x87));
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    return (static_cast<std::uint32_t>(x87) << 16) | (mxcsr & 0xFFC0u);
#else
    return 0;
#endif
}

std::string Answer(std::string_view line) {
    const std::uint32_t before = FpuModes();
    const std::optional<std::string> answer = batch::AnswerCase(line);
    fuzz::Require(answer.has_value(), "a line of eight fields is answered");
    fuzz::Require(FpuModes() == before, "a run leaves the floating-point modes as it found them");
    return *answer;
}

__extension__ typedef __int128 Int128;

// A money text of --explain back in cents: digits, at most two after a point.
std::optional<Int128> Cents(const nlohmann::json& node) {
    if (!node.is_string()) return std::nullopt;
    const std::string text = node.get<std::string>();
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() || whole.size() > 25 || fraction.size() > 2 ||
        (point != std::string::npos && (fraction.empty() || fraction.back() == '0')) ||
        (whole + fraction).find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    Int128 cents = 0;
    for (const char c : whole) cents = cents * 10 + (c - '0');
    cents *= 100;
    if (!fraction.empty()) cents += (fraction[0] - '0') * 10;
    if (fraction.size() == 2) cents += fraction[1] - '0';
    return cents;
}

std::string CentsText(Int128 cents) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(cents % 10)));
        cents /= 10;
    } while (cents != 0);
    return digits;
}

struct Plan {
    std::int64_t x = 0, y = 0;
};

// Whether `node` is [x, y] of two whole numbers that every department allows.
std::optional<Plan> AllowedPlan(const nlohmann::json& x, const nlohmann::json& y,
                                const oracle::Capacities& entries) {
    if (!x.is_number_integer() || !y.is_number_integer()) return std::nullopt;
    const Plan plan{x.get<std::int64_t>(), y.get<std::int64_t>()};
    if (plan.x < 0 || plan.y < 0 || !oracle::Allows(entries, plan.x, plan.y)) return std::nullopt;
    return plan;
}

// The what-if members of one explained line at `options`.
void CheckWhatIf(const nlohmann::json& object, const batch::WhatIfOptions& options,
                 const std::string& text) {
    const exact::Prices prices = options.prices;
    fuzz::Require(object["prices"]["a"] == exact::FormatCents(prices.centsA, ".") &&
                      object["prices"]["b"] == exact::FormatCents(prices.centsB, ".") &&
                      object["expand_percent"] == options.expandPercent,
                  "--explain names the prices and the expansion it used", text);
    const nlohmann::json& best = object["best_whole_plan"];
    if (!best.is_object() || best["status"] != "optimal") return;
    oracle::Capacities entries{};
    for (std::size_t p = 0; p < entries.size(); ++p)
        for (std::size_t d = 0; d < entries[p].size(); ++d)
            entries[p][d] = object["entries"][p][d].get<std::int32_t>();
    const auto worth = [&prices](const Plan& plan) {
        return static_cast<Int128>(prices.centsA) * plan.x +
               static_cast<Int128>(prices.centsB) * plan.y;
    };
    const auto plan = AllowedPlan(best["x"], best["y"], entries);
    fuzz::Require(plan.has_value(), "the best plan fits every department", text);
    const auto value = Cents(best["value_text"]);
    fuzz::Require(value && *value == worth(*plan),
                  "value_text is the value of x and y at the prices, exactly", text);
    fuzz::Require(best["price_range_a"].is_object() && best["price_range_b"].is_object() &&
                      best["fractional_optimum"].is_object(),
                  "price ranges and the fractional optimum are there", text);

    const nlohmann::json& hull = best["integer_hull"];
    fuzz::Require(hull.is_array() && !hull.empty() && hull[0] == nlohmann::json::array({0, 0}),
                  "the hull starts at [0, 0]", text);
    bool holdsBest = false;
    for (const nlohmann::json& corner : hull) {
        const auto c = corner.is_array() && corner.size() == 2
                           ? AllowedPlan(corner[0], corner[1], entries)
                           : std::nullopt;
        fuzz::Require(c.has_value(), "every hull corner is an allowed whole plan", text);
        fuzz::Require(worth(*c) <= *value, "no hull corner is worth more than the best plan", text);
        holdsBest = holdsBest || (c->x == plan->x && c->y == plan->y);
    }
    fuzz::Require(holdsBest, "the best plan is a hull corner", text);

    const nlohmann::json& expansion = best["expansion"];
    fuzz::Require(expansion.is_array() && expansion.size() == 4,
                  "four expansion entries, one a department", text);
    for (std::size_t d = 0; d < 4; ++d) {
        const nlohmann::json& e = expansion[d];
        const bool idle = entries[0][d] == 0 && entries[1][d] == 0;
        fuzz::Require(idle == e.is_null(), "expansion is null exactly for an idle department",
                      text);
        if (idle) continue;
        const auto more = Cents(e["value_text"]);
        const auto gain = Cents(e["gain_text"]);
        fuzz::Require(e["department"] == d + 1 && e["percent"] == options.expandPercent && more &&
                          gain && e["x"].is_number_integer() && e["y"].is_number_integer(),
                      "an expansion names its department and percentage", text);
        const Plan bigger{e["x"].get<std::int64_t>(), e["y"].get<std::int64_t>()};
        fuzz::Require(*more == worth(bigger) && *more >= *value && *gain == *more - *value,
                      "an expansion's value is its plan's, and its gain what it adds",
                      text + " gain " + CentsText(*more - *value));
    }
}

// --explain on the same line: one valid JSON object on one line whose answer
// is the plain mode's, escaped as the plain mode escapes it, with the
// what-if members at `options` consistent.
void CheckExplained(std::string_view line, const std::string& answer,
                    const batch::WhatIfOptions& options) {
    for (const batch::WhatIfOptions& at : {batch::WhatIfOptions{}, options}) {
        const std::optional<std::string> explained = batch::ExplainCase(line, at);
        fuzz::Require(explained.has_value(), "--explain answers a line of eight fields");
        fuzz::Require(explained->find('\n') == std::string::npos, "--explain writes one line");
        const nlohmann::json object = nlohmann::json::parse(*explained, nullptr, false);
        fuzz::Require(object.is_object(), "--explain writes a JSON object", *explained);
        const std::string kind = object["answer"]["kind"].get<std::string>();
        const std::string text = object["answer"]["text"].get<std::string>();
        fuzz::Require(kind + "\t" + batch::Escape(text) == answer,
                      "--explain gives the plain mode's answer", *explained);
        fuzz::Require(object.contains("best_whole_plan") && object["candidates"].is_array(),
                      "--explain gives the best whole plan and the candidates", *explained);
        CheckWhatIf(object, at, *explained);
        const nlohmann::json& best = object["best_whole_plan"];
        if (at == batch::WhatIfOptions{} && best.is_object() && best["status"] == "optimal") {
            oracle::Capacities entries{};
            for (std::size_t p = 0; p < entries.size(); ++p)
                for (std::size_t d = 0; d < entries[p].size(); ++d)
                    entries[p][d] = object["entries"][p][d].get<std::int32_t>();
            const oracle::BestPlan legacy = oracle::FindBestPlan(entries);
            fuzz::Require(best["x"] == legacy.unitsA && best["y"] == legacy.unitsB &&
                              best["value"] == static_cast<double>(legacy.twiceValue) / 2,
                          "at 15 and 12.5 the best plan is the one it always was", *explained);
        }
    }
}

// Prices and an expansion from four bytes: now and then small whole prices,
// where ties between plans are common, else any price from 0.01 to 1000000.
batch::WhatIfOptions OptionsFrom(fuzz::Bytes& in) {
    const auto control = in.Take<std::uint8_t>();
    const auto a = in.Take<std::uint32_t>();
    const auto b = in.Take<std::uint32_t>();
    const auto e = in.Take<std::uint16_t>();
    batch::WhatIfOptions options;
    if ((control & 1) != 0) {
        options.prices = {100 * (a % 9 + 1), 100 * (b % 9 + 1)};
    } else {
        options.prices = {a % exact::kMaxPriceCents + 1, b % exact::kMaxPriceCents + 1};
    }
    options.expandPercent = e % exact::kMaxExpandPercent + 1;
    return options;
}

void CheckLine(const std::string& line, const Entries& entries,
               const batch::WhatIfOptions& options) {
    const std::string answer = Answer(line);
    CheckAnswerForm(answer, entries);
    CheckExplained(line, answer, options);

    bool allValid = true;
    std::vector<std::string> plain;
    for (const auto& entry : entries) {
        allValid = allValid && entry.has_value();
        plain.push_back(entry ? std::to_string(*entry) : "");
    }
    if (allValid) {
        fuzz::Require(Answer(JoinWithTabs(plain)) == answer,
                      "the answer is that of the entries' plain decimal spelling", answer);
    }

    // Runs that end each way in between: nothing may carry over, either way.
    fuzz::Require(Answer(kWorkedExample) == "message\t32  28",
                  "a run after this line gives the worked example's answer");
    fuzz::Require(Answer(kAllZeros) == kZeroDivideAnswer,
                  "a run after this line gives the all-zeros answer");
    fuzz::Require(Answer(line) == answer, "the same line gives the same answer again", answer);
}

void CheckRawLine(std::string_view line, const batch::WhatIfOptions& options) {
    const std::vector<std::string_view> fields = SplitAtTabs(line);
    if (fields.size() != batch::kFieldsPerCase) {
        fuzz::Require(!batch::AnswerCase(line), "a line without eight fields is not answered");
        return;
    }
    Entries entries;
    for (const std::string_view f : fields) entries.push_back(platform::TryStrToInt(f));
    CheckLine(std::string(line), entries, options);
}

// The batch tool's lines of a whole input, worked out without its reader: a
// byte-order mark dropped from the very start, the rest cut at every LF (an
// empty last piece is no line), and one CR dropped from the end of each line.
std::vector<std::string> ExpectedLines(std::string_view input) {
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

void CheckRawInput(std::string_view input, std::size_t cut) {
    std::vector<std::string> lines;
    const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
    batch::LineReader reader;
    cut = std::min(cut, input.size());
    reader.Feed(input.substr(0, cut), keep);
    reader.Feed(input.substr(cut), keep);
    reader.Finish(keep);
    fuzz::Require(lines == ExpectedLines(input),
                  "lines end at LF or CR LF, a byte-order mark at the start is skipped, and "
                  "where the input was split changes nothing");
    // The first few lines run through the calculation; more would only slow
    // the fuzzer down without reaching anything new.
    static const batch::WhatIfOptions kOptions[] = {
        {{2000, 1050}, 25}, {{100, 100}, 1}, {{1, exact::kMaxPriceCents}, 1000}};
    const batch::WhatIfOptions& options = kOptions[input.size() % std::size(kOptions)];
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i) CheckRawLine(lines[i], options);
}

void CheckStructuredLine(fuzz::Bytes& in) {
    const batch::WhatIfOptions options = OptionsFrom(in);
    std::vector<std::string> texts;
    Entries entries;
    for (int i = 0; i < batch::kFieldsPerCase; ++i) {
        Cell cell = MakeCell(in);
        texts.push_back(std::move(cell.text));
        entries.push_back(cell.value);
    }
    const std::string line = JoinWithTabs(texts);
    fuzz::CurrentInput() = line;
    CheckLine(line, entries, options);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetFpuState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::CurrentInput() = std::string(bytes);
    if (size == 0) return 0;
    if ((data[0] & 1) == 0) {
        CheckRawInput(bytes.substr(1), data[0] >> 1);
    } else {
        fuzz::Bytes in(data + 1, size - 1);
        CheckStructuredLine(in);
    }
    return 0;
}
