#include "tools/explain_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "analysis/wording.h"
#include "platform/runtime/number_text.h"

namespace batch {
namespace {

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
    // "n" or "n/d": digits, which need no escaping.
    void Fraction(const exact::Rational& fraction) {
        const std::string text = fraction.ToString();
        Room(text.size() + 2);
        Separate();
        *cur_++ = '"';
        Put(text);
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

void WriteFraction(Writer& w, const exact::Rational& fraction) {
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
    w.Key("loads").Open('[');
    for (const std::optional<exact::CapacityRange>& r : whatIf.ranges) {
        if (r)
            WriteFraction(w, r->low);
        else
            w.Null();
    }
    w.Close(']');
    w.Key("capacity_ranges").Open('[');
    for (const std::optional<exact::CapacityRange>& r : whatIf.ranges) {
        if (!r) {
            w.Null();
            continue;
        }
        w.Open('{');
        WriteFraction(w.Key("low"), r->low);
        w.Key("high");
        if (r->high)
            WriteFraction(w, *r->high);
        else
            w.Null();
        w.Key("next");
        if (r->high) {
            w.Open('{');
            w.Key("x").Int(r->next.x);
            w.Key("y").Int(r->next.y);
            WriteCents(w.Key("value_text"), r->nextValueCents);
            w.Close('}');
        } else {
            w.Null();
        }
        w.Close('}');
    }
    w.Close(']');
}

void WriteBestPlan(Writer& w, const exact::Solution& solution, const WhatIf& whatIf) {
    w.Open('{');
    switch (solution.status) {
        case exact::Status::kOptimal:
            w.Key("status").Word("optimal");
            WriteOptimum(w, solution, whatIf);
            break;
        case exact::Status::kUnbounded:
            w.Key("status").Word("unbounded");
            w.Key("products").Open('[');
            if (solution.unboundedA) w.Word("A");
            if (solution.unboundedB) w.Word("B");
            w.Close(']');
            break;
        case exact::Status::kNotApplicable:
            w.Key("status").Word("not-applicable");
            w.Key("reason").Text(analysis::words::NegativeEntryReason(solution.negativeDepartment,
                                                                      solution.negativeProduct));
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

void ExplainWriter::Append(const analysis::Analysis& analysis, const WhatIf& whatIf,
                           std::string& out) {
    const analysis::ExplainedRun& run = analysis.run;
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
    if (analysis.solution)
        WriteBestPlan(w, *analysis.solution, whatIf);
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
    WriteCents(w.Key("a"), analysis.problem.prices.centsA);
    WriteCents(w.Key("b"), analysis.problem.prices.centsB);
    w.Close('}');
    w.Key("expand_percent").Int(whatIf.expandPercent);
    w.Close('}');
    out += w.Written();
}

}  // namespace batch
