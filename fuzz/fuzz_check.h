#pragma once

// Shared by the fuzz targets: reading typed values off the input, and what a
// target does when one of its properties fails: it names the property, shows
// the input and what was seen, and aborts, so that libFuzzer keeps the input
// as a crash artifact.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzzer's input as a stream of typed values.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next sizeof(T) bytes (zeros once the input runs out).
    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = size_ < sizeof value ? size_ : sizeof value;
        if (n != 0) std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Printable ASCII as it is, every other byte as \xNN.
inline std::string Printable(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// The input under test, for the failure report; set by each target first.
inline std::string& CurrentInput() {
    static std::string input;
    return input;
}

[[noreturn]] inline void Fail(std::string_view property, std::string_view seen = {}) {
    const std::string input = Printable(CurrentInput());
    std::fprintf(stderr, "\n*** property failed: %.*s\n*** input: '%s'\n",
                 static_cast<int>(property.size()), property.data(), input.c_str());
    if (!seen.empty()) {
        const std::string shown = Printable(seen);
        std::fprintf(stderr, "*** seen: '%s'\n", shown.c_str());
    }
    std::abort();
}

inline void Require(bool holds, std::string_view property, std::string_view seen = {}) {
    if (!holds) Fail(property, seen);
}

}  // namespace fuzz
