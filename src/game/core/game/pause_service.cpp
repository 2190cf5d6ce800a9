#include "game/core/game/pause_service.h"

#include <algorithm>

namespace game {

PauseService::PauseService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _contextHandler(std::move(contextHandler)) {}

GameEntity* PauseService::levelEntity() const {
    auto& game = *_contextHandler->Value()->Contexts().game;
    return game.getGroup(GameMatcher::LevelConfiguration()).getSingleEntity();
}

void PauseService::PauseGame(const IPauseTrigger* pauseTrigger) {
    if (std::find(_pauseTriggers.begin(), _pauseTriggers.end(), pauseTrigger) == _pauseTriggers.end())
        _pauseTriggers.push_back(pauseTrigger);
    if (GameEntity* level = levelEntity()) level->isPause(true);
}

void PauseService::ResumeGame(const IPauseTrigger* pauseTrigger) {
    std::erase(_pauseTriggers, pauseTrigger);
    if (!_pauseTriggers.empty()) return;
    if (GameEntity* level = levelEntity()) level->isPause(false);
}

} // namespace game
