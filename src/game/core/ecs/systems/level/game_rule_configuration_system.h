#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game; trigger: RuleQueue added; has LevelConfiguration)
class GameRuleConfigurationSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit GameRuleConfigurationSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
