/*
 * Uses COUNTER as a small state machine that moves one step per run with damage; two of its values
 * show a hint. Outside the infinite-health tutorial, or without a level statistic, it returns
 * early and the count stays as it is.
 */
#include "game/core/ecs/systems/tutorial/tutorial_check_damage_system.h"

#include "game/core/ui/i_game_ui_controller.h"

namespace game {

using S = StatisticComponentsLookup;

TutorialCheckDamageSystem::TutorialCheckDamageSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Damage().added()})),
      _infinityHpLevels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::InfinityHPTutorial())),
      _levelStatistic(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::LosedHP, S::LevelStatistic}))),
      tutorialTexts{"COLLECT ONLY TARGET ANIMALS", "SAVE ONLY THESE ANIMALS"} {}

void TutorialCheckDamageSystem::Construct(engine::di::Container& container) {
    _gameUIController = container.tryResolve<IGameUIController>();
}

void TutorialCheckDamageSystem::executeCollected(std::vector<GameEntity*>& /*entities*/) {
    if (_infinityHpLevels.empty())
        return;
    const StatisticEntity* statistic = _levelStatistic.getSingleEntity();
    if (statistic == nullptr)
        return;
    // The increment at the end still runs, so this leaves 1 and the next damage with health lost
    // shows the first hint.
    if (statistic->losedHP().Value == 0) {
        COUNTER = 0;
    } else if (COUNTER > 5) {
        // 6 becomes 3 and then 4, so the following run shows the second hint again; the values go
        // 4, 5, 6, 4 and never return to 1 this way.
        COUNTER = 3;
    } else if (COUNTER == 1) {
        if (_gameUIController)
            _gameUIController->ShowRuleTutorial(tutorialTexts[0]);
    } else if (COUNTER == 4) {
        if (_gameUIController)
            _gameUIController->ShowRuleTutorial(tutorialTexts[1]);
    }
    ++COUNTER;
}

} // namespace game
