#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game, I; trigger: LevelConfiguration added; has LevelConfiguration)
class CreateStatisticsSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::IInitializeSystem {
public:
    explicit CreateStatisticsSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
    void initialize() override {}
};

} // namespace game
