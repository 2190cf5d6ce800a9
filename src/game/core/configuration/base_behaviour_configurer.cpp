#include "game/core/configuration/base_behaviour_configurer.h"

namespace game {

bool BaseBehaviourConfigurer::CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>&,
                                                        const GameConfigurationService&) {
    return true;
}

} // namespace game
