/*
 * Opens or closes the collectors each frame according to whether a free enabled slot exists,
 * writing the flag both ways so that a slot freed later reopens them.
 */
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_default_system.h"

namespace game {

CheckCollectorSlotsStateInDefaultSystem::CheckCollectorSlotsStateInDefaultSystem(
    LazyResolve<IEcsContextHandler>& contextHandler) {
    auto& contexts = contextHandler.Value()->Contexts();
    auto& element = *contexts.element;
    _lastRule = &contexts.game->getGroup(GameMatcher::LastRule());
    _collectors = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Collector}).noneOf({ElementComponentsLookup::ScoreReload}));
    _freeSlots = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::WaitingSlot})
            .noneOf({ElementComponentsLookup::DisabledSlot}));
}

void CheckCollectorSlotsStateInDefaultSystem::execute() {
    // The last-rule counterpart returns on the opposite condition, so in any frame only one of the
    // two systems decides the collectors' WaitingSlot.
    if (!_lastRule->empty()) return;
    const bool anyFreeSlot = !_freeSlots->empty();
    for (ElementEntity* collector : *_collectors) collector->isWaitingSlot(anyFreeSlot);
}

} // namespace game
