#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Hands the joystick's input to the boat: each frame the first Input entity's vector becomes the boat's heading,
/// and every Input entity is consumed in the cleanup step, so one drag event steers for exactly one frame.
class InputSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit InputSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Replaces (or adds) MovementDirection on the first movable player element with the first input vector,
    /// unchanged (its length is the steering strength). Without input or without a boat nothing changes.
    void execute() override;
    /// Destroys every Input entity with InputVector.
    void cleanup() override;

private:
    engine::ecs::Group<InputEntity>& _inputGroup;
    engine::ecs::Group<ElementEntity>& _playerGroup;
    std::vector<InputEntity*> _buffer;
};

} // namespace game
