#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game; trigger: LevelConfiguration added; —)
class LevelConfigurationSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit LevelConfigurationSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
