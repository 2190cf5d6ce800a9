#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: NegativeRule added; has Collector)
class NegativeRuleBoatBehaviourSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit NegativeRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
