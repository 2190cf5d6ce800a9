#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: PositiveRule added; has Collector)
class PositiveRuleBoatBehaviourSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PositiveRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
