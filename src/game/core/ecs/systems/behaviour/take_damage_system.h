#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game, C; trigger: Tick; not Pause and has LevelConfiguration)
class TakeDamageSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit TakeDamageSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
    void cleanup() override {}
};

} // namespace game
