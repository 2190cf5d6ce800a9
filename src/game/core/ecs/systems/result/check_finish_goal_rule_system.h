#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game; trigger: RuleComplete added; not LevelGoal)
class CheckFinishGoalRuleSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckFinishGoalRuleSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
