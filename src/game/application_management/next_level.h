#pragma once
// The level after the last completed one, without running past the largest level number.
#include <cstdint>
#include <limits>

namespace game {

[[nodiscard]] constexpr std::int32_t NextLevelNumber(std::int32_t completedLevel) {
    return completedLevel < std::numeric_limits<std::int32_t>::max() ? completedLevel + 1 : completedLevel;
}

} // namespace game
