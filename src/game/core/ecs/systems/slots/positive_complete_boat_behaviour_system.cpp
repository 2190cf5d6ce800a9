/*
 * Pays for a fulfilled rule once the boat itself holds both SlotIsCompleted and PositiveRule. Each
 * completed seat is settled and reopened while the scores are summed, and the sum leaves as a
 * single behaviour from the level's factory. The multiplier is read before the seats and raised
 * after them, so a delivery pays at the old rate. The rule queue is replaced last, when move count
 * and multiplier are already up to date. The boat keeps its two flags until the reload action
 * clears them, which allows the next trigger.
 */
#include "game/core/ecs/systems/slots/positive_complete_boat_behaviour_system.h"
#include "engine/math/saturating.h"

#include "game/core/ecs/systems/tutorial/tutorial_check_damage_system.h"

#include "game/audio/i_sound_service.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"

#include <string>

namespace game {

PositiveCompleteBoatBehaviourSystem::PositiveCompleteBoatBehaviourSystem(
    LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({ElementComponentsLookup::SlotIsCompleted, ElementComponentsLookup::PositiveRule})
               .added()})) {
    auto& contexts = contextHandler.Value()->Contexts();
    _context = contexts.element.get();
    _statistic = contexts.statistic.get();
    // Selected by RuleQueue because the queue is read below without a has-check; membership in
    // this group guarantees it.
    _level = &contexts.game->getGroup(GameMatcher::RuleQueue());
    _completedSlots = &_context->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::SlotIsCompleted}));
}

void PositiveCompleteBoatBehaviourSystem::Construct(engine::di::Container& container) {
    _configuration = container.resolve<GameConfigurationService>();
    _random = container.resolve<GameRandom>();
    _sound = container.tryResolve<ISoundService>();
}

void PositiveCompleteBoatBehaviourSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    GameEntity* level = _level->getSingleEntity();
    // Multiplier, score factory and rule queue all live on the level entity, so without it the
    // whole batch is left untouched.
    if (!level) return;
    level->ReplaceRuleMoveCount((level->hasRuleMoveCount() ? level->ruleMoveCount().Value : 0) + 1);

    for (ElementEntity* boat : entities) {
        if (auto* view = viewAs<BoatElementView>(*boat)) view->StartPositiveVfxEffect();
        int total = 0;
        // Read once per boat, so every element of a delivery pays at the same rate: with
        // multiplier 3, scores of 10 and 20 give 30 + 60 = 90.
        const int multiplier =
            level->hasScoreMultiplier() ? level->scoreMultiplier().Value : _configuration->BaseScoreMultiplier();

        _completedSlots->getEntities(_buffer);
        for (ElementEntity* slot : _buffer) {
            if (ElementEntity* element = linkedEntity(*_context, *slot)) {
                slot->RemoveControlledElementIndex();
                // Only a flag at this point: the code below still reads the element's factory,
                // type and score.
                element->isDispose(true);
                GameEntity* behaviour = nullptr;
                if (element->hasElementFactory() && element->elementFactory().Value)
                    behaviour = element->elementFactory().Value->GenerateBehaviour(element->index().Value,
                                                                                 boat->index().Value);
                if (element->hasElementType()) {
                    // Drawn even without a sound device, so that every run of a seed stays the same.
                    std::string sound;
                    // The operand order matters: with _sound first, a missing sound service would
                    // skip the call and the draw with it.
                    if (Consts::Sound::GetRandomPositiveSound(element->elementType().Value, sound, _random->engine()) &&
                        _sound)
                        _sound->PlaySound(sound);
                }
                if (auto* seat = viewAs<BoatSlotView>(*slot)) seat->StopPositiveEffect();
                if (element->hasScoreAmount())
                    total = engine::saturatingAdd(total, engine::saturatingMul(element->scoreAmount().Value, multiplier));
                if (behaviour) behaviour->isMakeRestoreHealth(true);
                if (element->hasElementType()) {
                    // A type without a statistic entity is not counted; a statistic without an
                    // amount starts from 0, so its first delivery makes it 1.
                    if (StatisticEntity* statistic =
                            GetEntityWithStatisticsElementType(*_statistic, element->elementType().Value)) {
                        statistic->ReplaceCompletedAmount(
                            (statistic->hasCompletedAmount() ? statistic->completedAmount().Value : 0) + 1);
                    }
                }
            } else if (slot->hasControlledElementIndex()) {
                slot->RemoveControlledElementIndex(); // its element is gone: only the stale link is left
            }
            slot->isSlotIsCompleted(false);
            slot->isWaitingSlot(true);
        }

        TutorialCheckDamageSystem::COUNTER = 0; // a fulfilled rule starts the hint rhythm again

        // Also runs with a total of 0: an empty rule completes the boat with no seat filled, and a
        // behaviour with a zero ScoreAmount is still made.
        if (level->hasElementFactory() && level->elementFactory().Value)
            level->elementFactory().Value->GenerateBehaviour(0, 0)->AddScoreAmount(total);

        boat->ReplaceScoreReload(kReloadTicks);
        // Captures nothing and works on the entity it is handed, so no pointer to this system or
        // to the boat has to outlive the wait.
        boat->ReplaceReloadCompleteAction([](ElementEntity& reloaded) {
            reloaded.isPositiveRule(false);
            reloaded.isSlotIsCompleted(false);
            if (auto* view = viewAs<BoatElementView>(reloaded)) view->StopPositiveVfxEffect();
        });

        // The limit is tested before the step is added, so a multiplier already at or above the
        // maximum stays as it is.
        if (multiplier < _configuration->MaxScoreMultiplier())
            level->ReplaceScoreMultiplier(multiplier + _configuration->DeltaScoreMultiplier());

        // The same queue again: the rule picker publishes the next rule.
        auto queue = level->ruleQueue().Value;
        // Moves from a local copy, so the level's own queue is intact while it is being replaced.
        level->ReplaceRuleQueue(std::move(queue));
    }
}

} // namespace game
