#pragma once
// A restart step kept for the system list; the running game does not create it.
#include "game/core/ecs/system_base.h"

namespace game {

/// An execute and cleanup system whose steps do nothing; restarts are carried out by the lose and pirate
/// outcomes instead.
class RestartLevelSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit RestartLevelSystem(LazyResolve<IEcsContextHandler>&) {}

    void execute() override {}
    void cleanup() override {}
};

} // namespace game
