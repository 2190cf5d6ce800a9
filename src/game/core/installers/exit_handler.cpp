/*
 * Reacts to the application's quit and pause signals by saving the progress and reporting it to
 * analytics. The local save comes first in both paths because it copies the session totals into
 * GameStatService, from which the analytics properties are then read. Quitting also reports the
 * level in progress as exited; pausing does not, since the player may come back to it.
 */
#include "game/core/installers/exit_handler.h"

#include "game/core/configuration/level_configuration.h"

#include <stdexcept>

namespace game {

ExitHandler::ExitHandler(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                         std::shared_ptr<GameStatService> gameStatService,
                         std::shared_ptr<IAnalyticsManager> analyticsManager,
                         std::shared_ptr<GameAnalyticService> gameAnalyticService,
                         std::shared_ptr<SessionProgressSaver> progressSaver, engine::core::Application& application)
    : _contextHandler(std::move(contextHandler)), _gameStatService(std::move(gameStatService)),
      _analyticsManager(std::move(analyticsManager)), _gameAnalyticService(std::move(gameAnalyticService)),
      _progressSaver(std::move(progressSaver)) {
    // Only the saver is checked here; the context handler, the analytics manager and the level
    // analytics may be null, and the steps that need them are then skipped.
    if (!_progressSaver) throw std::invalid_argument("ExitHandler needs the progress saver");
    // Both callbacks hold a bare this, so the subscriptions must not outlive the handler.
    _subscriptions.add(application.onQuit().subscribe([this](const engine::rx::Unit&) { OnApplicationQuit(); }));
    _subscriptions.add(application.onPause().subscribe([this](const bool& paused) { OnApplicationPause(paused); }));
}

// The returned pointer carries no ownership: use it at once and do not store it, as the scene may
// go away.
IEcsContextHandler* ExitHandler::handler() const {
    if (!_contextHandler || !_contextHandler->isBound()) return nullptr;
    try {
        return _contextHandler->Value().get();
    } catch (const std::exception&) {
        return nullptr; // the scene that held the world is gone
    }
}

void ExitHandler::OnApplicationQuit() {
    // Run after the analytics step, this would leave the reported totals at the values of the
    // previous save.
    SaveStatsLocally();
    TrySendLevelExitAnalytic();
    SaveStatsToAnalytics();
}

void ExitHandler::OnApplicationPause(bool paused) {
    // The signal also fires with false on return, when there is nothing to save.
    if (!paused) return;
    SaveStatsLocally();
    SaveStatsToAnalytics();
}

// The result is not used, so a failed write does not hold up the analytics that follow.
void ExitHandler::SaveStatsLocally() { _progressSaver->SaveProgress(); }

void ExitHandler::TrySendLevelExitAnalytic() {
    if (!_gameAnalyticService) return;
    IEcsContextHandler* h = handler();
    if (!h) return;
    auto& statistic = *h->Contexts().statistic;
    StatisticEntity* level =
        statistic.getGroup(StatisticMatcher::AllOf({StatisticMatcher::LevelStatistic(), StatisticMatcher::Information()}))
            .getSingleEntity();
    // No entity with both components means that no level is under way, so no exit is reported.
    if (!level) return;
    LevelAnalyticPayload payload;
    // Without a configuration the payload keeps its own initial level and difficulty, and the
    // event is still sent.
    if (level->hasLevelConfiguration() && level->levelConfiguration().Value) {
        payload.SetLevel(level->levelConfiguration().Value->level);
        payload.SetDifficulty(level->levelConfiguration().Value->LevelDifficulty());
    }
    payload.SetScore(level->hasScoreAmount() ? level->scoreAmount().Value : 0);
    payload.SetLevelTime(level->hasLevelTimer() ? level->levelTimer().Value : 0.0f);
    payload.SetLevelHP(level->hasLosedHP() ? level->losedHP().Value : 0);
    payload.SetResultType(LevelResultType::Exit);
    _gameAnalyticService->SendLevelAnalytic(payload);
}

void ExitHandler::SaveStatsToAnalytics() {
    if (!_analyticsManager) return;
    // Some property names differ from the saved keys: LoseRewardShowed goes out as
    // TotalLoseRewardShowed and BlackCatCount as BlackCats.
    _analyticsManager->SetProperties({
        {"TotalTime", _gameStatService->TotalTime()},
        {"TotalHPLose", _gameStatService->TotalHPLose()},
        {"GoldAmount", _gameStatService->GoldAmount()},
        {"TotalLoseRewardShowed", _gameStatService->LoseRewardShowed()},
        {"WinRewardShowed", _gameStatService->WinRewardShowed()},
        {"BlackCats", _gameStatService->BlackCatCount()},
    });
}

} // namespace game
