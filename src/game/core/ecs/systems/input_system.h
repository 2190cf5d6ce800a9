#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Hands the joystick's input to the boat: each frame the newest Input entity's vector becomes the boat's heading
/// (the joystick as it stands after every touch event of the frame: a finger that went down and moved before the
/// frame steers by its move, not by the zero its touch sent first), and every Input entity is consumed in the
/// cleanup step. The heading stays until the next input.
class InputSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit InputSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Replaces (or adds) MovementDirection on the first movable player element with the newest input vector
    /// (the one created last), unchanged (its length is the steering strength). Without input or without a boat
    /// nothing changes.
    void execute() override;
    /// Destroys every Input entity with InputVector.
    void cleanup() override;

private:
    engine::ecs::Group<InputEntity>& _inputGroup;
    engine::ecs::Group<ElementEntity>& _playerGroup;
    std::vector<InputEntity*> _buffer;
};

} // namespace game
