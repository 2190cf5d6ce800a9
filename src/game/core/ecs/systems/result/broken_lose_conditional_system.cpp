/*
 * Turns the breaking of the boat into a LoseCondition flag on the level entity, without touching
 * the boat itself.
 */
#include "game/core/ecs/systems/result/broken_lose_conditional_system.h"

namespace game {

using EL = ElementComponentsLookup;

BrokenLoseConditionalSystem::BrokenLoseConditionalSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({EL::PlayerMarker, EL::MakeBroken}).added()})),
      _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::CollectRules())) {}

void BrokenLoseConditionalSystem::executeCollected(std::vector<ElementEntity*>&) {
    // However many elements were collected, the flag is set once, so the list goes unused.
    if (GameEntity* level = _levels.getSingleEntity()) level->isLoseCondition(true);
}

} // namespace game
