/*
 * Keeps collectors open during the last rule while elements float or spawns are pending, then
 * closes them and completes the slots left free, so that completion no longer depends on a full
 * boat.
 */
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_last_rule_system.h"

namespace game {

CheckCollectorSlotsStateInLastRuleSystem::CheckCollectorSlotsStateInLastRuleSystem(
    LazyResolve<IEcsContextHandler>& contextHandler) {
    auto& contexts = contextHandler.Value()->Contexts();
    auto& element = *contexts.element;
    _lastRule = &contexts.game->getGroup(GameMatcher::LastRule());
    _collectors = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Collector}).noneOf({ElementComponentsLookup::ScoreReload}));
    _inWater = &element.getGroup(ElementMatcher::InWater());
    _pendingSpawns = &contexts.game->getGroup(GameMatcher::NeededElementType());
    _freeSlots = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::WaitingSlot})
            .noneOf({ElementComponentsLookup::DisabledSlot}));
}

void CheckCollectorSlotsStateInLastRuleSystem::execute() {
    if (_lastRule->empty()) return;
    for (ElementEntity* collector : *_collectors) {
        if (!_inWater->empty() || !_pendingSpawns->empty()) {
            collector->isWaitingSlot(true);
            continue;
        }
        // With five enabled slots and three of them taken, the two still waiting are marked
        // completed here and the taken ones are left alone. While the collector has ScoreReload it
        // is outside the group, so this step waits until the reload is over.
        collector->isWaitingSlot(false);
        _freeSlots->getEntities(_buffer);
        for (ElementEntity* slot : _buffer) {
            slot->isWaitingSlot(false);
            slot->isSlotIsCompleted(true);
        }
    }
}

} // namespace game
