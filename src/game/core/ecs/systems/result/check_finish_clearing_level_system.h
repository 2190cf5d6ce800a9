#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Statistic; trigger: CompletedAmount added; —)
class CheckFinishClearingLevelSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckFinishClearingLevelSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
