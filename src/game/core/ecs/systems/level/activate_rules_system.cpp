#include "game/core/ecs/systems/level/activate_rules_system.h"

namespace game {

ActivateRulesSystem::ActivateRulesSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::ActiveRules().added()})),
      _slotGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::BoatSlot())) {}

bool ActivateRulesSystem::filter(GameEntity& entity) {
    return entity.hasLevelConfiguration();
}

void ActivateRulesSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const std::size_t enabled = entity->activeRules().Value.size();
        // The slot systems react to the flag; the snapshot keeps the walk in a fixed order meanwhile.
        _slotGroup.getEntities(_slots);
        for (std::size_t i = 0; i < _slots.size(); ++i)
            _slots[i]->isDisabledSlot(i >= enabled);
        _slots.clear();
    }
}

} // namespace game
