#pragma once

// Random text grids for the analysis tests. Each test seeds its own
// generator, so that the grids it checks are the same on every run.

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace random_grids {

using Cells = std::array<std::string, 8>;  // column 1 rows 1..4, then column 2

// The kinds of entry a random grid mixes. Both give 0, small negative
// entries, any 32-bit value and, most often, small positive entries; the
// second adds large positive ones below 2^31 as a kind of their own.
enum class EntryMix { kEveryRegion, kWithLargePositive };

inline std::string RandomEntry(std::mt19937& rng, EntryMix mix) {
    const bool largePositive = mix == EntryMix::kWithLargePositive;
    switch (rng() % (largePositive ? 7 : 6)) {
        case 0:
            return "0";
        case 1:
            return std::to_string(-static_cast<int>(rng() % 120) - 1);
        case 2:
            return std::to_string(static_cast<std::int32_t>(rng()));
        case 3:
            if (largePositive) return std::to_string(rng() % 2147483647u);
            [[fallthrough]];
        default:
            return std::to_string(rng() % 150 + 1);
    }
}

inline Cells RandomCells(std::mt19937& rng, EntryMix mix) {
    Cells cells;
    for (std::string& cell : cells) cell = RandomEntry(rng, mix);
    return cells;
}

// Gives stamping and finishing nearly proportional entries, which put their
// corner far out.
inline void MakeNearlyProportional(Cells& cells, std::mt19937& rng) {
    const std::uint32_t m = rng() % 3000 + 1;
    const std::uint32_t k = rng() % 100000 + 2;
    cells[0] = std::to_string(m), cells[4] = std::to_string(m * k + rng() % 3 - 1);
    cells[1] = std::to_string(m + 1), cells[5] = std::to_string((m + 1) * k);
}

}  // namespace random_grids
