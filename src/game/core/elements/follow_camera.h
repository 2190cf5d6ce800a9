#pragma once
// What the game asks of the game camera: the element factory, when the boat appears, to follow the boat and stay
// inside the play area; the booster placement, what the player sees. Bind an implementation in the project
// container; without one the boat simply is not followed and the whole water counts as seen.
#include "engine/math/vector.h"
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
    /// Whether `worldPosition` is on screen with at least `margin` world units to every edge of the view.
    [[nodiscard]] virtual bool Shows(engine::Vector3 /*worldPosition*/, float /*margin*/) const { return true; }
};

} // namespace game
