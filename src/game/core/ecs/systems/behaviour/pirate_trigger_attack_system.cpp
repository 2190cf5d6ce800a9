/*
 * Follows two links from each attack, first to its sender element and from there to the sender's
 * partner, and flags the partner when it carries Pirate.
 */
#include "game/core/ecs/systems/behaviour/pirate_trigger_attack_system.h"

namespace game {

using GL = GameComponentsLookup;

PirateTriggerAttackSystem::PirateTriggerAttackSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _attacks(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GL::MakeAttack, GL::Behaviour}).noneOf({GL::Damage}))) {}

void PirateTriggerAttackSystem::execute() {
    for (GameEntity* attack : _attacks) {
        if (!attack->hasSenderIndexElement())
            continue;
        ElementEntity* sender = GetEntityWithIndex(_elements, attack->senderIndexElement().Value);
        if (!sender || !sender->hasSpecialIndex())
            continue;
        ElementEntity* partner = GetEntityWithIndex(_elements, sender->specialIndex().Value);
        // The flag lands on an element entity, while the group being walked holds game entities,
        // so the loop needs no copy.
        if (partner && partner->hasPirate())
            partner->isMakeAttack(true);
    }
}

} // namespace game
