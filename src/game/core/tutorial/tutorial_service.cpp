/*
 * Filters the container's list against the saved completions and records new ones in the same stat
 * service, so a tutorial completed here drops out of the next list for its level.
 */
#include "game/core/tutorial/tutorial_service.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/game/game_stat_service.h"

#include <stdexcept>

namespace game {

TutorialService::TutorialService(std::shared_ptr<const TutorialContainer> tutorialContainer,
                                 std::shared_ptr<GameStatService> gameStatService,
                                 std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _tutorialContainer(std::move(tutorialContainer)), _gameStatService(std::move(gameStatService)),
      _contextHandler(std::move(contextHandler)) {
    // Tests the members, because the parameters have been moved from by now and would read as
    // null.
    if (!_tutorialContainer || !_gameStatService || !_contextHandler)
        throw std::invalid_argument("TutorialService needs its container, the stat service and the context handle");
}

TutorialContainer::TutorialList TutorialService::GetLevelTutorials(const LevelConfiguration& levelConfiguration) const {
    TutorialContainer::TutorialList tutorials = _tutorialContainer->GetTutorials(levelConfiguration.level);
    std::erase_if(tutorials, [this](const auto& tutorial) {
        return _gameStatService->IsTutorialCompleted(tutorial->TutorialName());
    });
    return tutorials;
}

bool TutorialService::TryCompleteTutorial(const TutorialData& tutorialData) {
    // The handler is fetched through the handle on each call and not kept, since this service
    // lives longer than a scene's entities.
    const bool ready = tutorialData.CheckReadyForComplete(*_contextHandler->Value());
    if (ready)
        _gameStatService->CompleteTutorial(tutorialData);
    return ready;
}

} // namespace game
