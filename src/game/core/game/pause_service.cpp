/*
 * Keeps the list of triggers that hold the pause and mirrors it onto the level entity's Pause
 * flag.
 */
#include "game/core/game/pause_service.h"

#include <algorithm>

namespace game {

PauseService::PauseService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _contextHandler(std::move(contextHandler)) {}

GameEntity* PauseService::levelEntity() const {
    std::shared_ptr<IEcsContextHandler> handler;
    try {
        handler = _contextHandler->Value();
    } catch (const std::exception&) {
        // Callers treat null as no level: the trigger list still changes, only the flag is
        // skipped.
        return nullptr; // the game scene is gone: there is no level to pause
    }
    auto& game = *handler->Contexts().game;
    return game.getGroup(GameMatcher::LevelConfiguration()).getSingleEntity();
}

void PauseService::PauseGame(const IPauseTrigger* pauseTrigger) {
    if (std::find(_pauseTriggers.begin(), _pauseTriggers.end(), pauseTrigger) == _pauseTriggers.end())
        _pauseTriggers.push_back(pauseTrigger);
    // Set on repeated calls too, so a level entity that appeared after the first pause also gets
    // the flag.
    if (GameEntity* level = levelEntity()) level->isPause(true);
}

void PauseService::ResumeGame(const IPauseTrigger* pauseTrigger) {
    std::erase(_pauseTriggers, pauseTrigger);
    // With two holders, the first to resume leaves the level paused; the second clears the flag.
    if (!_pauseTriggers.empty()) return;
    if (GameEntity* level = levelEntity()) level->isPause(false);
}

} // namespace game
