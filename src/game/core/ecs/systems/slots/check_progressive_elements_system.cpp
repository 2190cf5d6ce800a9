/*
 * Checks the elements in processing slots against the active rule by crossing each one off a
 * working copy of the rule's types. The first element that finds nothing to cross off marks the
 * boat, which takes it out of the free-boat group and so stops further checks while those marks
 * remain.
 */
#include "game/core/ecs/systems/slots/check_progressive_elements_system.h"

#include "game/core/configuration/element_configuration.h"
#include "game/core/ecs/systems/slots/slot_links.h"

#include <algorithm>

namespace game {

CheckProgressiveElementsSystem::CheckProgressiveElementsSystem(LazyResolve<IEcsContextHandler>& contextHandler) {
    auto& contexts = contextHandler.Value()->Contexts();
    _context = contexts.element.get();
    _freeBoat = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Collector, ElementComponentsLookup::PlayerMarker})
            .noneOf({ElementComponentsLookup::ForceAttack, ElementComponentsLookup::NegativeRule,
                     ElementComponentsLookup::PositiveRule}));
    _activeRules = &contexts.game->getGroup(GameMatcher::ActiveRules());
    _processingSlots = &_context->getGroup(ElementMatcher::AllOf(
        {ElementComponentsLookup::SlotInProcessing, ElementComponentsLookup::ControlledElementIndex}));
}

void CheckProgressiveElementsSystem::execute() {
    ElementEntity* boat = _freeBoat->getSingleEntity();
    if (!boat) return;
    const GameEntity* level = _activeRules->getSingleEntity();
    if (!level) return;
    const auto& rule = level->activeRules().Value;
    // Without this return an empty rule would turn any seated element into a mismatch.
    if (rule.empty()) return;

    _remaining.clear();
    for (const auto& configuration : rule)
        _remaining.push_back(configuration ? configuration->elementType : ElementType::None);
    // For a rule of A, A, B with A and B seated, one A remains and nothing happens; a second B
    // then finds no entry and fails the rule, although B itself was asked for.
    for (ElementEntity* slot : *_processingSlots) {
        const ElementEntity* element = linkedEntity(*_context, *slot);
        // A link that resolves to no element, or to one without a type, is not evidence of a
        // mismatch and is passed over.
        if (!element || !element->hasElementType()) continue;
        const auto it = std::find(_remaining.begin(), _remaining.end(), element->elementType().Value);
        if (it != _remaining.end()) {
            _remaining.erase(it);
            continue;
        }
        // The boat leaves the free-boat group here; one wrong element decides the rule.
        boat->isForceAttack(true);
        boat->isNegativeRule(true);
        return;
    }
}

} // namespace game
