/*
 * Moves the totals of the session statistic entity from the game world into GameStatService, then
 * has the settings store write them out. SaveProgress() does both at once, while RequestSave()
 * only raises a flag that SaveIfRequested() later turns into one SaveProgress().
 */
#include "game/core/game/session_progress_saver.h"

#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"

#include <stdexcept>

namespace game {

SessionProgressSaver::SessionProgressSaver(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                                           std::shared_ptr<GameStatService> gameStatService,
                                           std::shared_ptr<CustomPlayerPrefs> prefs)
    : _contextHandler(std::move(contextHandler)), _gameStatService(std::move(gameStatService)),
      _prefs(std::move(prefs)) {
    // The context handler is not required: without it the copy is skipped and the settings are
    // still written.
    if (!_gameStatService || !_prefs) throw std::invalid_argument("SessionProgressSaver needs the saved progress");
}

void SessionProgressSaver::CopySessionStatistics() {
    if (!_contextHandler || !_contextHandler->isBound()) return;
    std::shared_ptr<IEcsContextHandler> handler;
    try {
        handler = _contextHandler->Value();
    } catch (const std::exception&) {
        return; // the scene that held the world is gone
    }
    if (!handler) return;
    StatisticEntity* session =
        handler->Contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
    if (!session) return;
    // Each total replaces the saved one and is not added to it: saved 100 and session 130 gives
    // 130. A component the entity lacks leaves its saved value alone.
    if (session->hasTotalTime()) _gameStatService->SetTotalTime(session->totalTime().Value);
    if (session->hasTotalHPLose()) _gameStatService->SetTotalHPLose(session->totalHPLose().Value);
    // This also publishes the gold on OnGoldChanged(), even when the amount is the same.
    if (session->hasScoreAmount()) _gameStatService->SetGoldAmount(session->scoreAmount().Value);
    if (session->hasTotalLoseRewardShowed())
        _gameStatService->SetLoseRewardShowed(session->totalLoseRewardShowed().Value);
    if (session->hasTotalWinRewardShowed()) _gameStatService->SetWinRewardShowed(session->totalWinRewardShowed().Value);
    if (session->hasBlackCatCatched()) _gameStatService->SetBlackCatCount(session->blackCatCatched().Value);
}

bool SessionProgressSaver::SaveProgress() {
    // Cleared before the write, so a direct save also settles a pending request, and a failed one
    // is not repeated until someone asks again.
    _saveRequested = false;
    // The setters do not write the file themselves, so the copy must come before Save().
    CopySessionStatistics();
    return _prefs->Save();
}

bool SessionProgressSaver::SaveIfRequested() { return !_saveRequested || SaveProgress(); }

} // namespace game
