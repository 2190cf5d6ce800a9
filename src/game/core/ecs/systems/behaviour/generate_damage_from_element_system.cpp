/*
 * Attack requests leave the group in one pass: they either receive Damage, which the matcher
 * excludes, or are destroyed. Each request is therefore priced once, with the sender's strength at
 * that moment.
 */
#include "game/core/ecs/systems/behaviour/generate_damage_from_element_system.h"

namespace game {

using GL = GameComponentsLookup;

GenerateDamageFromElementSystem::GenerateDamageFromElementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _attacks(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GL::Behaviour, GL::MakeAttack}).noneOf({GL::Damage}))) {}

void GenerateDamageFromElementSystem::execute() {
    if (_attacks.empty())
        return;
    // Adding Damage takes the entity out of the group.
    _attacks.getEntities(_buffer);
    for (GameEntity* attack : _buffer) {
        ElementEntity* sender = attack->hasSenderIndexElement()
                                    ? GetEntityWithIndex(_elements, attack->senderIndexElement().Value)
                                    : nullptr;
        if (!sender) {
            attack->destroy();
            continue;
        }
        // A sender without a position still deals damage, so an entity with Damage may lack
        // TakeDamageWorldPosition.
        if (sender->hasPosition())
            attack->AddTakeDamageWorldPosition(sender->position().Value);
        // Added even when it is 0; otherwise the request would match again on the next execute.
        attack->AddDamage(sender->hasDamage() ? sender->damage().Value : 0);
    }
}

} // namespace game
