/*
 * Supplies the default answers for a configurer that overrides neither spawn question: allow the
 * spawn, and promise nothing about refusals.
 */
#include "game/core/configuration/base_behaviour_configurer.h"

namespace game {

bool BaseBehaviourConfigurer::CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>&,
                                                        const GameConfigurationService&) {
    return true;
}

bool BaseBehaviourConfigurer::RefusalReads(Contexts&, std::vector<engine::ecs::GroupBase*>&) { return false; }

} // namespace game
