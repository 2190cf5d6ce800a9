#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: has both Health and PlayerMarker; a Game entity with HealthReactive exists)
class MainBoatGameHealthSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit MainBoatGameHealthSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
