/*
 * Turns a LoseCondition on the level entity into a paused game with a lose popup, and the player's
 * answer back into a running level. The lose step gathers the figures into one payload, reports
 * them and returns; what follows waits in closures that the popup's offers run later. Both
 * closures built here clear the water and end in RestartLevel, which gives back the pause taken at
 * the start.
 */
#include "game/core/ecs/systems/result/lose_system.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_service.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/game/game_reward_service.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/ui/i_game_ui_controller.h"

#include <spdlog/spdlog.h>

namespace game {

LoseSystem::LoseSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LoseCondition().added()})),
      _levelElements(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::ElementType())),
      _boats(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::PlayerMarker())),
      _statistics(*contextHandler.Value()->Contexts().statistic) {}

void LoseSystem::Construct(engine::di::Container& container) {
    _levelService = container.resolve<LevelService>();
    _gameRewardService = container.resolve<GameRewardService>();
    _pauseService = container.resolve<PauseService>();
    _gamePopupService = container.tryResolve<IGamePopupService>();
    _gameUIController = container.tryResolve<IGameUIController>();
    _gameAnalyticService = container.tryResolve<GameAnalyticService>();
    _progressSaver = container.tryResolve<SessionProgressSaver>();
}

void LoseSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) lose(*level);
}

void LoseSystem::lose(GameEntity& level) {
    // The pause is held with this system as the trigger, and RestartLevel resumes with the same
    // one.
    _pauseService->PauseGame(this);
    const std::int32_t levelNumber = LevelNumberOf(level);

    // The closures below run after this call has returned, so they hold the entity by pointer; it
    // and this system have to outlive the popup.
    GameEntity* levelEntity = &level;
    auto restartAfterOffer = [this, levelEntity] {
        DisposeLevelElements(_levelElements);
        RestartLevel(*levelEntity);
    };
    auto payload = std::make_shared<LosePopupPayload>();
    payload->SetLevel(levelNumber);
    payload->SetRestartLevelAction([this, levelEntity] {
        DisposeLevelElements(_levelElements);
        if (ElementEntity* boat = _boats.getSingleEntity()) {
            // A boat at 0 or below gets 1 point, while one at 3 keeps its 3; the broken mark goes
            // in either case.
            if (boat->hasHealth() && boat->health().Value <= 0) boat->ReplaceHealth(1);
            boat->isMakeBroken(false);
        }
        RestartLevel(*levelEntity);
    });
    payload->SetLevelTime(_statistics.LevelTime());
    payload->SetLevelHP(_statistics.LevelHP());
    payload->SetGold(_statistics.LevelGold());
    payload->SetAdRewardData(_gameRewardService->PrepareLosePopupRewardData(restartAfterOffer));
    payload->SetPayRewardData(_gameRewardService->PrepareLosePopupPayForHealthRewardData(restartAfterOffer));
    payload->SetTutorialRewardData(_gameRewardService->PrepareLosePopupTutorialRewardData(restartAfterOffer));
    payload->SetIsTutorial(level.isInfinityHPTutorial());

    // Gold, time and lost health are taken from the payload, so popup and report carry the same
    // numbers. This has to come before the payload is moved into the popup service.
    LevelAnalyticPayload analytic;
    analytic.SetLevel(levelNumber);
    analytic.SetScore(payload->Gold());
    analytic.SetLevelTime(payload->LevelTime());
    analytic.SetLevelHP(payload->LevelHP());
    analytic.SetDifficulty(_levelService->GetLevel(levelNumber)->LevelDifficulty());
    analytic.SetBlackCats(_statistics.LevelBlackCats());
    analytic.SetResultType(LevelResultType::Lose);
    SendLevelAnalytic(_gameAnalyticService.get(), analytic);

    if (_gameUIController) _gameUIController->SetActive(false);
    if (_gamePopupService) _gamePopupService->ShowLosePopup(std::move(payload));
    // Requested here as well as in RestartLevel, so the loss is recorded without waiting for the
    // player's choice.
    SaveLevelProgress(_progressSaver.get());
}

void LoseSystem::RestartLevel(GameEntity& level) {
    std::shared_ptr<const LevelConfiguration> again = _levelService->GetLevel(LevelNumberOf(level));
    // Logged first, because the move on the next line leaves this pointer null.
    spdlog::info("Restart level: {}", again->level);
    level.ReplaceLevelConfiguration(std::move(again));
    if (_gameUIController) _gameUIController->SetActive(true);
    _pauseService->ResumeGame(this);
    SaveLevelProgress(_progressSaver.get()); // with what the popup's offer cost or granted
}

} // namespace game
