/*
 * Reacts to levels that have gained WinPrepared and either advances them at once or records the
 * win, pauses play and hands the popup service a payload with the figures. The payload carries
 * three callbacks that all end in NextLevel, which swaps the level's configuration, brings the
 * interface back and releases the pause taken in win. Both halves derive the level number from the
 * entity itself, so replacing the configuration is what makes the move to the next level take
 * effect.
 */
#include "game/core/ecs/systems/result/win_system.h"

#include "game/audio/i_sound_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_service.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/ecs/systems/tutorial/finish_tutorial_system.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/game/game_reward_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"

#include <spdlog/spdlog.h>

namespace game {

WinSystem::WinSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::WinPrepared().added()})),
      _levelElements(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::ElementType())),
      _statistics(*contextHandler.Value()->Contexts().statistic) {}

// Services fetched with resolve are used without a check, while those fetched with tryResolve may
// be null, so each use of them is either guarded or passes the raw pointer on to a helper.
void WinSystem::Construct(engine::di::Container& container) {
    _levelService = container.resolve<LevelService>();
    _gameRewardService = container.resolve<GameRewardService>();
    _gameStatService = container.resolve<GameStatService>();
    _pauseService = container.resolve<PauseService>();
    _random = container.resolve<GameRandom>();
    _gamePopupService = container.tryResolve<IGamePopupService>();
    _gameUIController = container.tryResolve<IGameUIController>();
    _gameAnalyticService = container.tryResolve<GameAnalyticService>();
    _soundService = container.tryResolve<ISoundService>();
    _progressSaver = container.tryResolve<SessionProgressSaver>();
}

void WinSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        if (level->isAutoContinueWithoutWinPopup()) {
            NextLevel(*level);
            continue;
        }
        win(*level);
    }
}

void WinSystem::win(GameEntity& level) {
    const std::int32_t levelNumber = LevelNumberOf(level);
    _gameStatService->SetCompletedLevel(levelNumber);
    const bool tutorialDone = FinishTutorialSystem::TUTORIAL_FINISHED.value();
    // The flag is copied into tutorialDone before it is cleared, because the payload is filled
    // further down; reading the flag there instead would give false after every win.
    if (tutorialDone) FinishTutorialSystem::TUTORIAL_FINISHED.setValue(false);

    // The callbacks below keep this raw pointer and `this` until the popup is answered, so the
    // entity and the system must both still exist then.
    GameEntity* levelEntity = &level;
    auto payload = std::make_shared<WinPopupPayload>();
    payload->SetLevel(levelNumber);
    payload->SetScore(_statistics.LevelHPScore());
    payload->SetNextLevelAction([this, levelEntity] {
        DisposeLevelElements(_levelElements);
        NextLevel(*levelEntity);
    });
    payload->SetLevelTime(_statistics.LevelTime());
    payload->SetLevelHP(_statistics.LevelHP());
    payload->SetSessionTime(_statistics.SessionTime());
    payload->SetSessionHP(_statistics.SessionHP());
    payload->SetSessionScore(_statistics.SessionGold());
    payload->SetRestoreHealthReward(
        _gameRewardService->PrepareWinpopupRewardData([this, levelEntity] { NextLevel(*levelEntity); }));
    payload->SetGoldRewardData(
        _gameRewardService->PrepareGoldIncreaseWinpopupRewardData([this, levelEntity] { NextLevel(*levelEntity); }));
    payload->SetWinRewardsShowed(_statistics.WinRewardsShowed());
    payload->SetLoseRewardsShowed(_statistics.LoseRewardsShowed());
    payload->SetIsTutorial(level.isInfinityHPTutorial());
    payload->SetIsTutorialCompleted(tutorialDone);

    LevelAnalyticPayload analytic;
    analytic.SetLevel(levelNumber);
    // The analytic record takes score, time and health from the payload, so the popup and the
    // report show the same figures.
    analytic.SetScore(payload->Score());
    analytic.SetLevelTime(payload->LevelTime());
    analytic.SetLevelHP(payload->LevelHP());
    analytic.SetDifficulty(_levelService->GetLevel(levelNumber)->LevelDifficulty());
    analytic.SetBlackCats(_statistics.LevelTimerBlackCats());
    analytic.SetResultType(LevelResultType::Win);

    // The pause is held under this system as its trigger, and NextLevel resumes with the same
    // trigger.
    _pauseService->PauseGame(this);
    if (_gameUIController) _gameUIController->SetActive(false);
    SendLevelAnalytic(_gameAnalyticService.get(), analytic);
    // The move leaves `payload` empty, so everything the analytic record reads from it has to be
    // read before this call.
    if (_gamePopupService) _gamePopupService->ShowWinPopup(std::move(payload));
    SaveLevelProgress(_progressSaver.get()); // the win and its gold are on the disk before the popup is answered
}

void WinSystem::NextLevel(GameEntity& level) {
    // Must run before ReplaceLevelConfiguration, since the current number comes from the
    // configuration being replaced; the log line likewise reads `next` before it is moved away.
    std::shared_ptr<const LevelConfiguration> next = _levelService->GetLevelAfter(LevelNumberOf(level));
    spdlog::info("Next level: {}", next->level);
    level.ReplaceLevelConfiguration(std::move(next));
    if (_gameUIController) _gameUIController->SetActive(true);
    // Also reached without an earlier PauseGame from this system, when a level continues
    // automatically.
    _pauseService->ResumeGame(this);
    // Drawn with or without a sound device, so that a headless run stays the same run.
    const std::string& music = Consts::Music::RandomArenaMusic(_random->engine());
    if (_soundService) _soundService->PlayMusic(music, 0.0f, false);
    SaveLevelProgress(_progressSaver.get()); // with what the popup's offer granted
}

} // namespace game
