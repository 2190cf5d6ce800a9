/*
 * Judges a full load: once enough slots are processing, it crosses the carried types off a copy of
 * the published rule and marks the boat by whether anything is left over. Either mark removes the
 * boat from the free-boat group, so a load is not judged again while the mark stays.
 */
#include "game/core/ecs/systems/slots/collected_elements_system.h"

#include "engine/rx/reactive_collection.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/ecs/systems/slots/slot_links.h"

#include <algorithm>

namespace game {

CollectedElementsSystem::CollectedElementsSystem(LazyResolve<IEcsContextHandler>& contextHandler) {
    auto& contexts = contextHandler.Value()->Contexts();
    _context = contexts.element.get();
    _level = &contexts.game->getGroup(GameMatcher::CollectRules());
    _processingSlots = &_context->getGroup(ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot,
                                                                  ElementComponentsLookup::SlotInProcessing,
                                                                  ElementComponentsLookup::ControlledElementIndex}));
    _freeBoat = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::PlayerMarker, ElementComponentsLookup::Collector})
            .noneOf({ElementComponentsLookup::PositiveRule, ElementComponentsLookup::NegativeRule,
                     ElementComponentsLookup::ForceAttack}));
}

void CollectedElementsSystem::execute() {
    GameEntity* level = _level->getSingleEntity();
    if (!level) return;
    ElementEntity* boat = _freeBoat->getSingleEntity();
    if (!boat) return;
    if (!level->hasReactiveRules() || !level->reactiveRules().Value) return;
    auto& rules = *level->reactiveRules().Value;
    // Counts slots, not resolved elements: a slot whose link leads nowhere still counts towards
    // the size but crosses nothing off below. An empty rule passes this test with no slots at all
    // and ends as a match.
    if (_processingSlots->count() < rules.size()) return;

    _needed.clear();
    for (const auto& configuration : rules)
        _needed.push_back(configuration ? configuration->elementType : ElementType::None);
    for (ElementEntity* slot : *_processingSlots) {
        const ElementEntity* element = linkedEntity(*_context, *slot);
        if (!element || !element->hasElementType()) continue;
        const auto it = std::find(_needed.begin(), _needed.end(), element->elementType().Value);
        // Erases one entry per element, so duplicates must be carried as often as they are asked
        // for. For a rule of A, A, B, a load of A, B, B leaves one A and fails, while A, A, B, C
        // leaves nothing and matches.
        if (it != _needed.end()) _needed.erase(it);
    }

    if (!_needed.empty()) {
        boat->isNegativeRule(true);
        return;
    }
    rules.clear(); // always announced, so the rule strip empties even when it already was
    boat->isPositiveRule(true);
}

} // namespace game
