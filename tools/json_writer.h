#pragma once

// A JSON writer that writes straight into a buffer: the batch front end's
// --explain lines and the page's view document. Going through the JSON
// library's document and serializer cost several times the rest of
// --explain (it builds and frees a node per value and decodes every byte of
// every key as UTF-8). Numbers are formatted by the library's own routine,
// so that they come out byte for byte as its dump writes them; the tests
// compare the two. Texts are escaped as the library escapes them without
// ensure_ascii; they must be UTF-8, as every text of this program is.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "exact/number.h"
#include "exact/problem.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/number_text.h"

namespace batch {

// The texts of doubles met before, by their bits: a line's percentages are
// the same few values from case to case (one a whole entry), and the
// library's shortest-digits routine is the costliest part of writing them.
// A slot holds the text that routine gave for exactly those bits, so a hit
// writes the same bytes.
class DoubleTexts {
  public:
    // The text kept for `value`'s bits, or empty.
    std::string_view Find(double value) const {
        const std::uint64_t bits = BitsOf(value);
        const Slot& slot = slots_[SlotOf(bits)];
        if (slot.size == 0 || slot.bits != bits) return {};
        return {slot.text.data(), slot.size};
    }
    // Keeps `text` as `value`'s, in place of whatever shared its slot.
    void Keep(double value, std::string_view text) {
        if (text.empty() || text.size() > kLongest) return;
        const std::uint64_t bits = BitsOf(value);
        Slot& slot = slots_[SlotOf(bits)];
        slot.bits = bits;
        slot.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.text.data(), text.data(), text.size());
    }

  private:
    // The longest text: a sign, 17 digits, a point and "e-308".
    static constexpr std::size_t kLongest = 25;
    struct Slot {
        std::uint64_t bits = 0;
        std::uint8_t size = 0;  // 0: empty
        std::array<char, kLongest> text{};
    };
    static constexpr int kSlotBits = 9;

    // std::bit_cast's work; the WebAssembly build's library has no bit_cast.
    static std::uint64_t BitsOf(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    // Fibonacci hashing: the top bits of the product mix every bit in.
    static std::size_t SlotOf(std::uint64_t bits) {
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
    }

    std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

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
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Int(std::int64_t value) {
        Room(kNumberRoom);
        Separate();
        cur_ = std::to_chars(cur_, cur_ + kNumberRoom, value).ptr;
    }
    void Double(double value) {
        if (!std::isfinite(value)) return Null();
        Room(kNumberRoom);
        Separate();
        cur_ = DoubleChars(cur_, value);
    }
    // The same through `cache`, for doubles that recur from line to line.
    void Double(double value, DoubleTexts& cache) {
        if (!std::isfinite(value)) return Null();
        Room(kNumberRoom);
        Separate();
        if (const std::string_view text = cache.Find(value); !text.empty()) return Put(text);
        char* const first = cur_;
        cur_ = DoubleChars(cur_, value);
        cache.Keep(value, {first, static_cast<std::size_t>(cur_ - first)});
    }
    // A finite double's text, as the library's dump writes it, at `first`
    // with room for kNumberRoom; returns its end.
    static char* DoubleChars(char* first, double value) {
        // A whole number below 10^15 comes out of the library as its digits
        // and ".0" (the shortest digits are the integer's; its exponent is
        // within the plain notation), at a fraction of the cost. -0 keeps its
        // sign there, so it goes the long way.
        if (std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
            const auto whole = static_cast<std::int64_t>(value);
            if (static_cast<double>(whole) == value) {
                first = std::to_chars(first, first + kNumberRoom, whole).ptr;
                *first++ = '.';
                *first++ = '0';
                return first;
            }
        }
        return nlohmann::detail::to_chars(first, first + kNumberRoom, value);
    }
    // Room for the longest number either conversion writes.
    static constexpr std::size_t kNumberRoom = 64;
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
        Room(exact::kCentsChars + 3);
        Separate();
        *cur_++ = '"';
        cur_ = exact::FormatCentsTo(cur_, cents, ".");
        *cur_++ = '"';
    }
    // "n" or "n/d": digits, which need no escaping.
    void Fraction(const exact::Rational& fraction) {
        Room(exact::Rational::kMaxChars + 2);
        Separate();
        *cur_++ = '"';
        cur_ = fraction.ToChars(cur_);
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

}  // namespace batch
