#pragma once
// Kinds of reward an end-of-level offer can carry.
#include <cstdint>

namespace game {

/// The kind of an offer on a result popup. Every offer the game builds carries RESTORE_HEALTH.
enum class RewardType : std::int32_t {
    RESTORE_HEALTH = 0,
};

} // namespace game
