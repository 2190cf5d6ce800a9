#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: PrepareForChangeDirection removed; has Parrot, InFlight and Behaviour)
class ParrotDirectionChangeSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit ParrotDirectionChangeSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
