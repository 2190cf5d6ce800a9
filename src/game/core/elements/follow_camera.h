#pragma once
// What the element factory asks of the game camera when the boat appears: follow the boat, stay inside the play
// area. Bind an implementation in the project container; without one the boat simply is not followed.
#include "game/core/elements/box_volume.h"

namespace engine::core {
class Node;
}

namespace game {

class IFollowCamera {
public:
    virtual ~IFollowCamera() = default;
    /// Follows `target` (the boat's view) from now on.
    virtual void SetFollowTarget(const engine::core::Node* target) = 0;
    /// Keeps the camera inside `volume`, which stays alive and may change size with each level.
    virtual void SetConfiner(const BoxVolume* volume) = 0;
};

} // namespace game
