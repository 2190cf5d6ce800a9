#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// First system of every frame: advances the level entity's Tick by one while it is not paused. Every
/// tick-triggered system reacts to that replacement, so a paused level stops them all at once.
class TickSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit TickSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Replaces Tick with Tick + 1 on the unpaused level entity; does nothing without one.
    void execute() override;

private:
    engine::ecs::Group<GameEntity>& _tickGroup;
};

} // namespace game
