#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: has both SlotIsCompleted and NegativeRule; has Collector)
class NegativeCompleteBoatBehaviourSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit NegativeCompleteBoatBehaviourSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
