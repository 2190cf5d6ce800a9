#pragma once
// The range of level numbers a tutorial belongs to.
#include <cstdint>

namespace game {

/// Inclusive range of level numbers [minLevel, maxLevel].
struct LevelDiapasone {
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;

    /// minLevel <= level <= maxLevel.
    [[nodiscard]] constexpr bool IsContains(std::int32_t level) const { return minLevel <= level && level <= maxLevel; }
};

} // namespace game
