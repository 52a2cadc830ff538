#include "tools/explain_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/number_text.h"

namespace batch {
namespace {

using json = nlohmann::ordered_json;

// The document is rewritten in place: each function below makes the node it
// is given hold its value, reusing whatever of the last line's node fits.
// Members and elements are addressed by position, since every line writes
// its keys in the same order; a member whose key differs (an object that
// changed shape) and whatever followed it are dropped and made anew. A
// reference from Member or Element is good only until the next member or
// element of the same node is asked for, which may move the others.

json& Member(json& node, std::size_t index, const char* key) {
    if (!node.is_object()) node = json::object();
    // ordered_map is a vector underneath; its own operator[] takes a key.
    auto& members = static_cast<json::object_t::Container&>(node.get_ref<json::object_t&>());
    if (index < members.size() && members[index].first == key) return members[index].second;
    while (members.size() > index) members.pop_back();
    members.emplace_back(key, nullptr);
    return members.back().second;
}

json& Element(json& node, std::size_t index) {
    if (!node.is_array()) node = json::array();
    auto& elements = node.get_ref<json::array_t&>();
    if (index >= elements.size()) elements.resize(index + 1);
    return elements[index];
}

// Drops the members or elements from `count` on, left from a longer last line.
void Trim(json& node, std::size_t count) {
    if (node.is_object()) {
        auto& members = node.get_ref<json::object_t&>();
        while (members.size() > count) members.pop_back();
    } else if (node.is_array()) {
        node.get_ref<json::array_t&>().resize(count);
    }
}

void SetText(json& node, const std::string& text) {
    if (node.is_string())
        node.get_ref<json::string_t&>() = text;
    else
        node = text;
}

void SetPoint(json& node, const plan::Point& point) {
    Element(node, 0) = point.x;
    Element(node, 1) = point.y;
    Trim(node, 2);
}

// A whole-unit plan is a pair of whole doubles within the 64-bit range (the
// truncation saw to that), so it is written as the integers it holds.
void SetWhole(json& node, const plan::Point& point) {
    Element(node, 0) = static_cast<std::int64_t>(point.x);
    Element(node, 1) = static_cast<std::int64_t>(point.y);
    Trim(node, 2);
}

// An extended value as a string (see explain_json.h). A candidate's value is
// a whole number of halves, which are written as such: the same digits as
// the general conversion gives, at a fraction of its cost.
std::string ExtendedText(platform::Extended value) {
    const platform::Extended twice = value * 2;
    if (twice == platform::WholePart(twice) && platform::Abs(twice) < 0x1p62) {
        const auto halves = static_cast<std::int64_t>(twice);
        std::string text = halves == -1 ? "-" : "";
        text += std::to_string(halves / 2);
        if (halves % 2 != 0) text += ".5";
        return text;
    }
    return analysis::ShortestText(value);
}

// Product-major, as the cells are read: product A's four departments, then
// B's. Entries are whole numbers and are written as such.
void SetTable(json& node, const plan::Coefficients& table, bool whole) {
    for (int p = 1; p <= plan::kProducts; ++p) {
        json& departments = Element(node, static_cast<std::size_t>(p - 1));
        for (int d = 1; d <= plan::kDepartments; ++d) {
            json& cell = Element(departments, static_cast<std::size_t>(d - 1));
            if (whole)
                cell = static_cast<std::int64_t>(table[p][d]);
            else
                cell = table[p][d];
        }
        Trim(departments, plan::kDepartments);
    }
    Trim(node, plan::kProducts);
}

void SetVerdict(json& node, const plan::Verdict& verdict) {
    json& kind = Member(node, 0, "kind");
    switch (verdict.kind) {
        case plan::Verdict::Kind::kAdmissible:
            SetText(kind, "admissible");
            Trim(node, 1);
            return;
        case plan::Verdict::Kind::kNegative:
            SetText(kind, "negative");
            Trim(node, 1);
            return;
        case plan::Verdict::Kind::kOverloaded:
            break;
    }
    SetText(kind, "overloaded");
    Member(node, 1, "department") = verdict.department;
    SetText(Member(node, 2, "load"), ExtendedText(verdict.load));
    Trim(node, 3);
}

// `node` is null where the run never got, else what `set` makes of the value.
template <typename T, typename Set>
void SetOrNull(json& node, const std::optional<T>& value, Set&& set) {
    if (value)
        set(node, *value);
    else
        node = nullptr;
}

void SetCandidate(json& node, const analysis::CandidateStep& step) {
    json& departments = Member(node, 0, "departments");
    Element(departments, 0) = step.departments.i;
    Element(departments, 1) = step.departments.j;
    Trim(departments, 2);
    SetOrNull(Member(node, 1, "corner"), step.corner, SetPoint);
    SetOrNull(Member(node, 2, "whole"), step.whole, SetWhole);
    SetOrNull(Member(node, 3, "verdict"), step.verdict, SetVerdict);
    SetOrNull(Member(node, 4, "value"), step.value,
              [](json& value, platform::Extended v) { SetText(value, ExtendedText(v)); });
    json& error = Member(node, 5, "error");
    if (!step.error.empty())
        SetText(error, step.error);
    else
        error = nullptr;
    Trim(node, 6);
}

// Money in cents as an exact decimal in currency units: "537.5".
void SetCents(json& node, std::int64_t cents) {
    SetText(node, exact::FormatCents(cents, "."));
}

void SetFraction(json& node, const exact::Fraction& fraction) {
    SetText(node, fraction.ToString());
}

void SetRange(json& node, const exact::PriceRange& range) {
    SetFraction(Member(node, 0, "low"), range.low);
    SetOrNull(Member(node, 1, "high"), range.high, SetFraction);
    Trim(node, 2);
}

void SetPlan(json& node, const exact::WholePlan& plan) {
    Element(node, 0) = plan.x;
    Element(node, 1) = plan.y;
    Trim(node, 2);
}

void SetExpansion(json& node, const exact::Expansion& expansion) {
    Member(node, 0, "department") = static_cast<int>(expansion.department) + 1;
    Member(node, 1, "percent") = expansion.percent;
    Member(node, 2, "x") = expansion.plan.x;
    Member(node, 3, "y") = expansion.plan.y;
    SetCents(Member(node, 4, "value_text"), expansion.valueCents);
    SetCents(Member(node, 5, "gain_text"), expansion.gainCents);
    Trim(node, 6);
}

// The optimal best plan at the given prices and what goes with it. At 15
// and 12.5 x, y and value are those of analysis::FindBestPlan, to the byte.
void SetOptimum(json& node, const exact::Solution& solution, const WhatIf& whatIf) {
    Member(node, 1, "x") = solution.best.x;
    Member(node, 2, "y") = solution.best.y;
    // The nearest double: exact for every value at 15 and 12.5 (whole
    // halves), and value_text is exact at any prices.
    Member(node, 3, "value") = static_cast<double>(solution.valueCents) / 100;
    SetCents(Member(node, 4, "value_text"), solution.valueCents);
    SetRange(Member(node, 5, "price_range_a"), solution.rangeA);
    SetRange(Member(node, 6, "price_range_b"), solution.rangeB);
    json& fractional = Member(node, 7, "fractional_optimum");
    SetFraction(Member(fractional, 0, "x"), solution.fractional.x);
    SetFraction(Member(fractional, 1, "y"), solution.fractional.y);
    SetFraction(Member(fractional, 2, "value"), solution.fractional.value);
    Trim(fractional, 3);
    json& hull = Member(node, 8, "integer_hull");
    for (std::size_t k = 0; k < solution.hull.size(); ++k)
        SetPlan(Element(hull, k), solution.hull[k]);
    Trim(hull, solution.hull.size());
    json& expansion = Member(node, 9, "expansion");
    for (std::size_t d = 0; d < whatIf.expansion.size(); ++d)
        SetOrNull(Element(expansion, d), whatIf.expansion[d], SetExpansion);
    Trim(expansion, whatIf.expansion.size());
    Trim(node, 10);
}

void SetBestPlan(json& node, const analysis::BestPlan& best, const WhatIf& whatIf) {
    json& status = Member(node, 0, "status");
    switch (best.status) {
        case analysis::PlanStatus::kOptimal:
            SetText(status, "optimal");
            if (whatIf.solution && whatIf.solution->status == exact::Status::kOptimal) {
                SetOptimum(node, *whatIf.solution, whatIf);
                return;
            }
            Member(node, 1, "x") = best.unitsA;
            Member(node, 2, "y") = best.unitsB;
            // Half units of value are exact in a double.
            Member(node, 3, "value") = static_cast<double>(best.twiceValue) / 2;
            Trim(node, 4);
            return;
        case analysis::PlanStatus::kUnbounded: {
            SetText(status, "unbounded");
            json& products = Member(node, 1, "products");
            std::size_t count = 0;
            if (best.unboundedA) SetText(Element(products, count++), "A");
            if (best.unboundedB) SetText(Element(products, count++), "B");
            Trim(products, count);
            Trim(node, 2);
            return;
        }
        case analysis::PlanStatus::kNotApplicable:
            break;
    }
    SetText(status, "not-applicable");
    SetText(Member(node, 1, "reason"), best.reason);
    Trim(node, 2);
}

// --- Writing the line directly -------------------------------------------
//
// The same object as Document builds, written straight into the output:
// going through the document and the library's serializer cost several
// times the rest of --explain (it decodes every byte of every key as UTF-8).
// Numbers are formatted by the library's own routine, so that they come out
// byte for byte as its dump writes them; the tests compare the two.

class Writer {
  public:
    // Writes from the start of `buffer`, whose size is its room: a buffer
    // kept from line to line is made ready once. Written() is the line so far.
    explicit Writer(std::string& buffer)
        : out_(buffer), cur_(buffer.data()), end_(buffer.data() + buffer.size()) {}
    ~Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string_view Written() const { return {out_.data(), Size()}; }

    // Keys are this file's own ASCII words: nothing to escape.
    Writer& Key(std::string_view key) {
        Room(key.size() + 4);
        Separate();
        *cur_++ = '"';
        Put(key);
        *cur_++ = '"';
        *cur_++ = ':';
        first_ = true;  // the value follows without a comma
        return *this;
    }
    void Open(char bracket) {
        Room(2);
        Separate();
        *cur_++ = bracket;
        first_ = true;
    }
    void Close(char bracket) {
        Room(1);
        *cur_++ = bracket;
        first_ = false;
    }
    void Null() { Raw("null"); }
    void Int(std::int64_t value) {
        Room(kNumberRoom);
        Separate();
        cur_ = std::to_chars(cur_, cur_ + kNumberRoom, value).ptr;
    }
    void Double(double value) {
        if (!std::isfinite(value)) return Null();
        Room(kNumberRoom);
        Separate();
        // A whole number below 10^15 comes out of the library as its digits
        // and ".0" (the shortest digits are the integer's; its exponent is
        // within the plain notation), at a fraction of the cost. -0 keeps its
        // sign there, so it goes the long way.
        if (std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
            const auto whole = static_cast<std::int64_t>(value);
            if (static_cast<double>(whole) == value) {
                cur_ = std::to_chars(cur_, cur_ + kNumberRoom, whole).ptr;
                Put(".0");
                return;
            }
        }
        cur_ = nlohmann::detail::to_chars(cur_, cur_ + kNumberRoom, value);
    }
    // An extended value as a string (see explain_json.h): the shortest text
    // that reads back to it. A candidate's value is a whole number of halves,
    // which are written as such: the same digits as the general conversion
    // gives, at a fraction of its cost.
    void Extended(platform::Extended value) {
        Room(kNumberRoom + 2);
        Separate();
        *cur_++ = '"';
        const platform::Extended twice = value * 2;
        if (twice == platform::WholePart(twice) && platform::Abs(twice) < 0x1p62) {
            const auto halves = static_cast<std::int64_t>(twice);
            if (halves == -1) *cur_++ = '-';
            cur_ = std::to_chars(cur_, cur_ + kNumberRoom, halves / 2).ptr;
            if (halves % 2 != 0) Put(".5");
        } else {
            // analysis::ShortestText's digits with its point, which need no
            // escaping.
            cur_ = platform::ShortestChars(cur_, value);
        }
        *cur_++ = '"';
    }
    // Money in cents as an exact decimal in currency units with a point:
    // exact::FormatCents's text.
    void Cents(std::int64_t cents) {
        Room(kNumberRoom + 2);
        Separate();
        *cur_++ = '"';
        // Through the magnitude, so that even INT64_MIN prints.
        const std::uint64_t magnitude =
            cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
        if (cents < 0) *cur_++ = '-';
        cur_ = std::to_chars(cur_, cur_ + kNumberRoom, magnitude / 100).ptr;
        const std::uint64_t fraction = magnitude % 100;
        if (fraction != 0) {
            *cur_++ = '.';
            *cur_++ = static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0) *cur_++ = static_cast<char>('0' + fraction % 10);
        }
        *cur_++ = '"';
    }
    // "n" or "n/d": the engine's digits, which need no escaping.
    void Fraction(const exact::Fraction& fraction) {
        const std::string& n = fraction.Numerator();
        const std::string& d = fraction.Denominator();
        Room(n.size() + d.size() + 4);
        Separate();
        *cur_++ = '"';
        Put(n);
        if (!fraction.IsInteger()) {
            *cur_++ = '/';
            Put(d);
        }
        *cur_++ = '"';
    }
    // One of this file's own words as a string: nothing to escape, and its
    // length known where it is written.
    template <std::size_t N>
    void Word(const char (&word)[N]) {
        Room(N + 2);
        Separate();
        *cur_++ = '"';
        Put({word, N - 1});
        *cur_++ = '"';
    }
    // A text as the library escapes it without ensure_ascii: the two
    // specials, the short forms of five controls, other controls as \u00xx.
    void Text(std::string_view text) {
        // At most six bytes for each one of the text.
        Room(6 * text.size() + 3);
        Separate();
        *cur_++ = '"';
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            Put(text.substr(plain, i - plain));
            plain = i + 1;
            switch (c) {
                case '"':
                    Put("\\\"");
                    break;
                case '\\':
                    Put("\\\\");
                    break;
                case '\b':
                    Put("\\b");
                    break;
                case '\t':
                    Put("\\t");
                    break;
                case '\n':
                    Put("\\n");
                    break;
                case '\f':
                    Put("\\f");
                    break;
                case '\r':
                    Put("\\r");
                    break;
                default: {
                    static constexpr char kHex[] = "0123456789abcdef";
                    Put("\\u00");
                    *cur_++ = kHex[c >> 4];
                    *cur_++ = kHex[c & 15];
                }
            }
        }
        Put(text.substr(plain));
        *cur_++ = '"';
    }

  private:
    // Room for the longest number either conversion writes.
    static constexpr std::size_t kNumberRoom = 64;
    // More than a line with the what-if members takes, so that the buffer
    // seldom grows after the first line.
    static constexpr std::size_t kLineGuess = 4096;

    // Makes room for `bytes` more and a comma; the string grows its capacity
    // geometrically. Its size is the room, never what is written.
    void Room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cur_) <= bytes) Grow(bytes);
    }
    // Out of line, so that Room and the small writers around it inline.
    [[gnu::noinline]] void Grow(std::size_t bytes) {
        const std::size_t written = Size();
        out_.resize(written + bytes + 1 + kLineGuess);
        cur_ = out_.data() + written;
        end_ = out_.data() + out_.size();
    }
    std::size_t Size() const { return static_cast<std::size_t>(cur_ - out_.data()); }
    // Room must have been made.
    void Put(std::string_view text) {
        std::memcpy(cur_, text.data(), text.size());
        cur_ += text.size();
    }
    void Separate() {
        if (!first_) *cur_++ = ',';
        first_ = false;
    }
    void Raw(std::string_view text) {
        Room(text.size() + 1);
        Separate();
        Put(text);
    }

    std::string& out_;
    char* cur_;
    char* end_;
    bool first_ = true;
};

void WriteCents(Writer& w, std::int64_t cents) {
    w.Cents(cents);
}

void WriteFraction(Writer& w, const exact::Fraction& fraction) {
    w.Fraction(fraction);
}

void WriteRange(Writer& w, const exact::PriceRange& range) {
    w.Open('{');
    WriteFraction(w.Key("low"), range.low);
    w.Key("high");
    if (range.high)
        WriteFraction(w, *range.high);
    else
        w.Null();
    w.Close('}');
}

void WriteOptimum(Writer& w, const exact::Solution& solution, const WhatIf& whatIf) {
    w.Key("x").Int(solution.best.x);
    w.Key("y").Int(solution.best.y);
    w.Key("value").Double(static_cast<double>(solution.valueCents) / 100);
    WriteCents(w.Key("value_text"), solution.valueCents);
    WriteRange(w.Key("price_range_a"), solution.rangeA);
    WriteRange(w.Key("price_range_b"), solution.rangeB);
    w.Key("fractional_optimum").Open('{');
    WriteFraction(w.Key("x"), solution.fractional.x);
    WriteFraction(w.Key("y"), solution.fractional.y);
    WriteFraction(w.Key("value"), solution.fractional.value);
    w.Close('}');
    w.Key("integer_hull").Open('[');
    for (const exact::WholePlan& corner : solution.hull) {
        w.Open('[');
        w.Int(corner.x);
        w.Int(corner.y);
        w.Close(']');
    }
    w.Close(']');
    w.Key("expansion").Open('[');
    for (const std::optional<exact::Expansion>& e : whatIf.expansion) {
        if (!e) {
            w.Null();
            continue;
        }
        w.Open('{');
        w.Key("department").Int(static_cast<int>(e->department) + 1);
        w.Key("percent").Int(e->percent);
        w.Key("x").Int(e->plan.x);
        w.Key("y").Int(e->plan.y);
        WriteCents(w.Key("value_text"), e->valueCents);
        WriteCents(w.Key("gain_text"), e->gainCents);
        w.Close('}');
    }
    w.Close(']');
}

void WriteBestPlan(Writer& w, const analysis::BestPlan& best, const WhatIf& whatIf) {
    w.Open('{');
    switch (best.status) {
        case analysis::PlanStatus::kOptimal:
            w.Key("status").Word("optimal");
            if (whatIf.solution && whatIf.solution->status == exact::Status::kOptimal) {
                WriteOptimum(w, *whatIf.solution, whatIf);
            } else {
                w.Key("x").Int(best.unitsA);
                w.Key("y").Int(best.unitsB);
                w.Key("value").Double(static_cast<double>(best.twiceValue) / 2);
            }
            break;
        case analysis::PlanStatus::kUnbounded:
            w.Key("status").Word("unbounded");
            w.Key("products").Open('[');
            if (best.unboundedA) w.Word("A");
            if (best.unboundedB) w.Word("B");
            w.Close(']');
            break;
        case analysis::PlanStatus::kNotApplicable:
            w.Key("status").Word("not-applicable");
            w.Key("reason").Text(best.reason);
            break;
    }
    w.Close('}');
}

void WriteTable(Writer& w, const plan::Coefficients& table, bool whole) {
    w.Open('[');
    for (int p = 1; p <= plan::kProducts; ++p) {
        w.Open('[');
        for (int d = 1; d <= plan::kDepartments; ++d) {
            if (whole)
                w.Int(static_cast<std::int64_t>(table[p][d]));
            else
                w.Double(table[p][d]);
        }
        w.Close(']');
    }
    w.Close(']');
}

void WritePoint(Writer& w, const std::optional<plan::Point>& point, bool whole) {
    if (!point) return w.Null();
    w.Open('[');
    if (whole) {
        w.Int(static_cast<std::int64_t>(point->x));
        w.Int(static_cast<std::int64_t>(point->y));
    } else {
        w.Double(point->x);
        w.Double(point->y);
    }
    w.Close(']');
}

void WriteCandidate(Writer& w, const analysis::CandidateStep& step) {
    w.Open('{');
    w.Key("departments").Open('[');
    w.Int(step.departments.i);
    w.Int(step.departments.j);
    w.Close(']');
    WritePoint(w.Key("corner"), step.corner, false);
    WritePoint(w.Key("whole"), step.whole, true);
    w.Key("verdict");
    if (!step.verdict) {
        w.Null();
    } else {
        w.Open('{');
        switch (step.verdict->kind) {
            case plan::Verdict::Kind::kAdmissible:
                w.Key("kind").Word("admissible");
                break;
            case plan::Verdict::Kind::kNegative:
                w.Key("kind").Word("negative");
                break;
            case plan::Verdict::Kind::kOverloaded:
                w.Key("kind").Word("overloaded");
                w.Key("department").Int(step.verdict->department);
                w.Key("load").Extended(step.verdict->load);
                break;
        }
        w.Close('}');
    }
    w.Key("value");
    if (step.value)
        w.Extended(*step.value);
    else
        w.Null();
    w.Key("error");
    if (!step.error.empty())
        w.Text(step.error);
    else
        w.Null();
    w.Close('}');
}

}  // namespace

const nlohmann::ordered_json& ExplainWriter::Document(const analysis::ExplainedRun& run,
                                                      const std::optional<analysis::BestPlan>& best,
                                                      const WhatIf& whatIf) {
    json& out = document_;
    json& answer = Member(out, 0, "answer");
    const bool error = run.answerKind == analysis::ExplainedRun::AnswerKind::kError;
    SetText(Member(answer, 0, "kind"), error ? "error" : "message");
    SetText(Member(answer, 1, "text"), run.answer);
    Trim(answer, 2);

    json& bestPlan = Member(out, 1, "best_whole_plan");
    if (best)
        SetBestPlan(bestPlan, *best, whatIf);
    else
        bestPlan = nullptr;

    // One member at a time: adding a member may move the others.
    if (run.badCell) {
        json& badCell = Member(out, 2, "bad_cell");
        Member(badCell, 0, "column") = run.badCell->column;
        Member(badCell, 1, "row") = run.badCell->row;
        Trim(badCell, 2);
        Member(out, 3, "entries") = nullptr;
        Member(out, 4, "percentages") = nullptr;
        Member(out, 5, "candidates") = json::array();
    } else {
        Member(out, 2, "bad_cell") = nullptr;
        SetTable(Member(out, 3, "entries"), run.entries, true);
        SetTable(Member(out, 4, "percentages"), run.percentages, false);
        json& candidates = Member(out, 5, "candidates");
        for (std::size_t k = 0; k < run.candidates.size(); ++k)
            SetCandidate(Element(candidates, k), run.candidates[k]);
        Trim(candidates, run.candidates.size());
    }
    json& chosen = Member(out, 6, "chosen");
    if (run.chosen != 0)
        chosen = run.chosen;
    else
        chosen = nullptr;
    json& prices = Member(out, 7, "prices");
    SetCents(Member(prices, 0, "a"), whatIf.prices.centsA);
    SetCents(Member(prices, 1, "b"), whatIf.prices.centsB);
    Trim(prices, 2);
    Member(out, 8, "expand_percent") = whatIf.expandPercent;
    Trim(out, 9);
    return document_;
}

std::string ExplainWriter::Line(const analysis::ExplainedRun& run,
                                const std::optional<analysis::BestPlan>& best,
                                const WhatIf& whatIf) {
    std::string line;
    Append(run, best, whatIf, line);
    return line;
}

void ExplainWriter::Append(const analysis::ExplainedRun& run,
                           const std::optional<analysis::BestPlan>& best, const WhatIf& whatIf,
                           std::string& out) {
    // Every text in the object is the program's own UTF-8 (the cells are not
    // echoed): nothing to check byte by byte.
    Writer w(scratch_);
    w.Open('{');
    w.Key("answer").Open('{');
    const bool error = run.answerKind == analysis::ExplainedRun::AnswerKind::kError;
    if (error)
        w.Key("kind").Word("error");
    else
        w.Key("kind").Word("message");
    w.Key("text").Text(run.answer);
    w.Close('}');
    w.Key("best_whole_plan");
    if (best)
        WriteBestPlan(w, *best, whatIf);
    else
        w.Null();
    w.Key("bad_cell");
    if (run.badCell) {
        w.Open('{');
        w.Key("column").Int(run.badCell->column);
        w.Key("row").Int(run.badCell->row);
        w.Close('}');
        w.Key("entries").Null();
        w.Key("percentages").Null();
        w.Key("candidates").Open('[');
        w.Close(']');
    } else {
        w.Null();
        WriteTable(w.Key("entries"), run.entries, true);
        WriteTable(w.Key("percentages"), run.percentages, false);
        w.Key("candidates").Open('[');
        for (const analysis::CandidateStep& step : run.candidates) WriteCandidate(w, step);
        w.Close(']');
    }
    w.Key("chosen");
    if (run.chosen != 0)
        w.Int(run.chosen);
    else
        w.Null();
    w.Key("prices").Open('{');
    WriteCents(w.Key("a"), whatIf.prices.centsA);
    WriteCents(w.Key("b"), whatIf.prices.centsB);
    w.Close('}');
    w.Key("expand_percent").Int(whatIf.expandPercent);
    w.Close('}');
    out += w.Written();
}

}  // namespace batch
