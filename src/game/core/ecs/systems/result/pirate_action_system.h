#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (E, P; trigger: every frame)
class PirateActionSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PirateActionSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
