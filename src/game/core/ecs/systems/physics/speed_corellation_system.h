#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game; trigger: Tick; —)
class SpeedCorellationSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit SpeedCorellationSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
