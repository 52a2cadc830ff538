#pragma once

// splitmix64 for the tests that draw numbers by the million: fast, and the
// same numbers on every platform and standard library.

#include <cstdint>

class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Coin() { return (Next() & 1) != 0; }

  private:
    std::uint64_t state_;
};
