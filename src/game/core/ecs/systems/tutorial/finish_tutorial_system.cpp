/*
 * Runs when a win condition is set on the level and tries to complete each attached tutorial. A
 * completed one is first taken off the level, then completed, announced and reported, in that
 * order.
 */
#include "game/core/ecs/systems/tutorial/finish_tutorial_system.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/tutorial/tutorial_service.h"

#include <algorithm>

namespace game {

FinishTutorialSystem::FinishTutorialSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::WinCondition().added()})),
      _contextHandler(contextHandler) {}

void FinishTutorialSystem::Construct(engine::di::Container& container) {
    _tutorialService = container.resolve<TutorialService>();
    _gameAnalyticService = container.tryResolve<GameAnalyticService>();
}

void FinishTutorialSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        // A copy, since the component's list is replaced during the loop; its shared pointers also
        // keep a tutorial alive once it is off the level.
        _tutorials = level->currentTutorials().Value;
        for (const auto& tutorial : _tutorials) {
            if (!_tutorialService->TryCompleteTutorial(*tutorial))
                continue;
            // Read afresh for each completion: from A, B, C, finishing A and C leaves B, C and
            // then B. Starting from the copy would bring A back.
            auto remaining = level->currentTutorials().Value;
            std::erase(remaining, tutorial);
            level->ReplaceCurrentTutorials(std::move(remaining));
            tutorial->Complete(*level, *_contextHandler.Value());
            // Forced, so subscribers hear of a second completion even while the value is still
            // true.
            TUTORIAL_FINISHED.setValueAndForceNotify(true);
            if (_gameAnalyticService && level->hasLevelConfiguration() && level->levelConfiguration().Value)
                _gameAnalyticService->SendTutorialAnalytic(*level->levelConfiguration().Value, *tutorial);
        }
        _tutorials.clear();
    }
}

} // namespace game
