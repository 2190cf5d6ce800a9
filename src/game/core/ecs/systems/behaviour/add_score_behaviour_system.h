#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (E, C; trigger: every frame)
class AddScoreBehaviourSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit AddScoreBehaviourSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
    void cleanup() override {}
};

} // namespace game
