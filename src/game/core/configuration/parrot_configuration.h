#pragma once
// Flying and landing settings of a parrot.
#include <cstdint>

namespace game {

/// Held by a parrot's behaviour element (Parrot component); read by the parrot systems.
struct ParrotConfiguration {
    /// Distance to the boat below which a flying parrot lands (world units, > 0).
    float spaceToLanding = 0.0f;
    /// Distance to the boat below which a floating parrot takes off (world units, > 0).
    float spaceToFlying = 0.0f;
    /// Ticks a parrot flies at least before it may land (>= 0).
    std::int32_t minimumFlyingTimer = 0;
};

} // namespace game
