#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: has both FloatSize and View; —)
class ChangeRadiusSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit ChangeRadiusSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
