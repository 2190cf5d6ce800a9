/*
 * Applies pending damage in two phases: a tick sets off executeCollected, which walks the whole
 * damage group and not the entities collected, and cleanup then destroys the damage entities so
 * that no hit counts twice.
 */
#include "game/core/ecs/systems/behaviour/take_damage_system.h"

#include "game/core/ui/i_game_ui_controller.h"

#include <algorithm>

namespace game {

TakeDamageSystem::TakeDamageSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _damages(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GameComponentsLookup::Behaviour, GameComponentsLookup::Damage}))) {}

void TakeDamageSystem::Construct(engine::di::Container& container) {
    _ui = container.tryResolve<IGameUIController>();
}

void TakeDamageSystem::executeCollected(std::vector<GameEntity*>&) {
    for (GameEntity* damage : _damages) {
        if (!damage->hasReceiverIndexElement())
            continue;
        ElementEntity* receiver = GetEntityWithIndex(_elements, damage->receiverIndexElement().Value);
        if (!receiver || !receiver->hasHealth() || receiver->isInvulnerability())
            continue;
        const int amount = damage->damage().Value;
        if (_ui && damage->hasTakeDamageWorldPosition())
            _ui->ShowDamage(damage->takeDamageWorldPosition().Value, amount);
        // Health 3 with damage 5 gives max(-2, 0) = 0, though the interface was handed the full 5.
        // Several hits on one receiver add up, as each starts from the health the last one left.
        receiver->ReplaceHealth(std::max(receiver->health().Value - amount, 0));
    }
}

void TakeDamageSystem::cleanup() {
    if (_damages.empty())
        return;
    _damages.forEach([](GameEntity& damage) {
        if (damage.isEnabled())
            damage.destroy();
    });
}

} // namespace game
