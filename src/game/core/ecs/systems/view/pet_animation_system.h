#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: State added; has State and View)
class PetAnimationSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PetAnimationSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
