#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game, P; trigger: LoseCondition added; has LevelConfiguration)
class LoseSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit LoseSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
