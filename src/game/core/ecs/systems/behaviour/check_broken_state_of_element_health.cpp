#include "game/core/ecs/systems/behaviour/check_broken_state_of_element_health.h"

namespace game {

CheckBrokenStateOfElementHealth::CheckBrokenStateOfElementHealth(LazyResolve<IEcsContextHandler>& contextHandler)
    : _healthy(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::Health())) {}

void CheckBrokenStateOfElementHealth::execute() {
    // Setting the flag leaves the Health group as it is; an unchanged flag sends no event.
    for (ElementEntity* element : _healthy)
        if (element->health().Value <= 0)
            element->isMakeBroken(true);
}

} // namespace game
