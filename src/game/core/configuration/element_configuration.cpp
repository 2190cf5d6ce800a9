/*
 * Finds an element's behaviour configurer through its optional links and takes the element's order
 * in a last rule from it.
 */
#include "game/core/configuration/element_configuration.h"

namespace game {

BaseBehaviourConfigurer* ElementConfiguration::BehaviourConfigurer() const {
    // Either link may be null.
    if (!elementSpecialConfiguration || !elementSpecialConfiguration->behaviourConfigurationSo) return nullptr;
    return elementSpecialConfiguration->behaviourConfigurationSo->Behaviour();
}

std::int32_t ElementConfiguration::LastRulePripority() const {
    const BaseBehaviourConfigurer* configurer = BehaviourConfigurer();
    return configurer ? configurer->LastRulePriority() : 0;
}

} // namespace game
