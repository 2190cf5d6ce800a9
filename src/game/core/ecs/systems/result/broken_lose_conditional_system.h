#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: has both PlayerMarker and MakeBroken; a Game entity with CollectRules exists)
class BrokenLoseConditionalSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit BrokenLoseConditionalSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
