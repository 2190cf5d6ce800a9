#pragma once
// An axis-aligned box in world space.
#include "engine/math/vector.h"

namespace game {

/// A box in world space (the volume that confines the follow camera).
struct BoxVolume {
    engine::Vector3 center{};
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
};

} // namespace game
