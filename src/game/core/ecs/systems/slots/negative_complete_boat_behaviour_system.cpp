/*
 * Resolves a failed rule once the boat itself holds both SlotIsCompleted and NegativeRule. For
 * each boat, the completed seats are emptied into _thrown, nearby floating elements join that
 * list, and then the whole list is shocked and set to reload. What is switched off here comes back
 * in the reload actions. The boat's action also clears the two trigger flags, without which the
 * pair could not be added again for the next failed rule.
 */
#include "game/core/ecs/systems/slots/negative_complete_boat_behaviour_system.h"

#include "game/core/configuration/game_configuration_service.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/ui/rule_controller.h"

#include <algorithm>

namespace game {

namespace {

// Makes a behaviour with the element's own factory, or returns nullptr when it has none, so
// callers test the result before flagging it. The argument order gives the direction: element to
// boat for the attack, boat to element for the explosion.
GameEntity* behaviourFrom(ElementEntity& element, std::int64_t sender, std::int64_t receiver) {
    if (!element.hasElementFactory() || !element.elementFactory().Value) return nullptr;
    return element.elementFactory().Value->GenerateBehaviour(sender, receiver);
}

} // namespace

NegativeCompleteBoatBehaviourSystem::NegativeCompleteBoatBehaviourSystem(
    LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({ElementComponentsLookup::SlotIsCompleted, ElementComponentsLookup::NegativeRule})
               .added()})) {
    auto& contexts = contextHandler.Value()->Contexts();
    _context = contexts.element.get();
    // The level entity is the Game entity with a ScoreAmount; score behaviours made earlier in the frame carry
    // one too, so behaviours are left out.
    _level = &contexts.game->getGroup(
        GameMatcher::AllOf({GameComponentsLookup::ScoreAmount}).noneOf({GameComponentsLookup::Behaviour}));
    _completedSlots = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::SlotIsCompleted}));
    _floating = &_context->getGroup(ElementMatcher::AllOf(
        {ElementComponentsLookup::ElementType, ElementComponentsLookup::InWater, ElementComponentsLookup::Position}));
}

void NegativeCompleteBoatBehaviourSystem::Construct(engine::di::Container& container) {
    _configuration = container.resolve<GameConfigurationService>();
}

void NegativeCompleteBoatBehaviourSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    // Without a level entity only the multiplier and the move count are skipped; the seats are
    // emptied all the same.
    if (GameEntity* level = _level->getSingleEntity()) {
        level->ReplaceScoreMultiplier(_configuration->BaseScoreMultiplier());
        level->ReplaceRuleMoveCount((level->hasRuleMoveCount() ? level->ruleMoveCount().Value : 0) + 1);
    }
    // The same rule stays: its icons on the strip start over.
    RuleController::OnRefresh.onNext(true);

    for (ElementEntity* boat : entities) {
        if (auto* view = viewAs<BoatElementView>(*boat)) view->StopFight();
        boat->isForceAttack(false);
        boat->ReplaceScoreReload(kReloadTicks);
        boat->ReplaceReloadCompleteAction([](ElementEntity& reloaded) {
            reloaded.isNegativeRule(false);
            reloaded.isSlotIsCompleted(false);
        });

        _thrown.clear();
        _completedSlots->getEntities(_buffer);
        for (ElementEntity* slot : _buffer) {
            if (slot->hasControlledElementIndex()) {
                ElementEntity* element = linkedEntity(*_context, *slot);
                // Removed only after linkedEntity has read it, and even when the element is gone,
                // so that no stale index stays on the slot.
                slot->RemoveControlledElementIndex();
                if (element) {
                    _thrown.push_back(element);
                    // The element's end of the link is cut as well; otherwise it would go on
                    // pointing at a seat that may soon hold another element.
                    if (element->hasControlledElementIndex()) element->RemoveControlledElementIndex();
                    // Undoes half of what seating did: movement and collision return now, while
                    // InWater and Pullable wait for the reload action below.
                    element->isMovable(true);
                    element->isCollisiable(true);
                    if (GameEntity* attack = behaviourFrom(*element, element->index().Value, boat->index().Value))
                        attack->isMakeAttack(true);
                }
            }
            slot->isSlotInProcessing(false);
            slot->isSlotIsCompleted(false);
            slot->isWaitingSlot(true);
        }

        const engine::Vector3 boatPosition = boat->hasPosition() ? boat->position().Value : engine::Vector3{};
        // The live group can be walked directly because this loop only collects; the component
        // changes wait for the loop after it.
        for (ElementEntity* element : *_floating) {
            // The bound is exclusive: an element at 2.4 is thrown, one at exactly 2.5 stays.
            if (engine::Vector3::distance(element->position().Value, boatPosition) >= kThrowDistance) continue;
            // An element linked this very frame still floats: it is thrown once, not twice.
            if (std::find(_thrown.begin(), _thrown.end(), element) != _thrown.end()) continue;
            // Floating elements share the shock and the explosion but make no attack; that was
            // given to the carried ones above.
            _thrown.push_back(element);
        }

        for (ElementEntity* element : _thrown) {
            element->isCollectable(false);
            element->isPullable(false);
            element->isShock(true);
            if (GameEntity* explosion = behaviourFrom(*element, boat->index().Value, element->index().Value))
                explosion->isExplose(true);
            // Replacing restarts the wait: an element thrown again while still reloading begins
            // anew at 100 ticks.
            element->ReplaceScoreReload(kReloadTicks);
            element->ReplaceReloadCompleteAction([](ElementEntity& recovered) {
                recovered.isShock(false);
                recovered.isPullable(true);
                // Matters for carried elements, which lost InWater when they were seated; until it
                // returns they are outside the _floating group.
                recovered.isInWater(true);
                recovered.isCollectable(true);
            });
        }
    }
}

} // namespace game
