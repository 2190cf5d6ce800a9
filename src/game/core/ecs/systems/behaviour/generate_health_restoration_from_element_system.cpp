/*
 * Restoration requests are resolved in one pass: each gets its amount from the sender found by
 * index, or is destroyed. Both outcomes take it out of the group, so the amount is read from the
 * sender once.
 */
#include "game/core/ecs/systems/behaviour/generate_health_restoration_from_element_system.h"

namespace game {

using GL = GameComponentsLookup;

GenerateHealthRestorationFromElementSystem::GenerateHealthRestorationFromElementSystem(
    LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _requests(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GL::Behaviour, GL::MakeRestoreHealth}).noneOf({GL::RestoreHealth}))) {}

void GenerateHealthRestorationFromElementSystem::execute() {
    if (_requests.empty())
        return;
    // Adding RestoreHealth takes the entity out of the group.
    _requests.getEntities(_buffer);
    for (GameEntity* request : _buffer) {
        ElementEntity* sender = request->hasSenderIndexElement()
                                    ? GetEntityWithIndex(_elements, request->senderIndexElement().Value)
                                    : nullptr;
        if (!sender) {
            request->destroy();
            continue;
        }
        // An amount of 0 is stored too. Skipping it would leave the request matching, to be looked
        // up again on every execute.
        request->AddRestoreHealth(sender->hasRestoreHealth() ? sender->restoreHealth().Value : 0);
    }
}

} // namespace game
