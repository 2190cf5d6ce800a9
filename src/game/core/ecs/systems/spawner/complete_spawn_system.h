#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (E; trigger: every frame)
class CompleteSpawnSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CompleteSpawnSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
