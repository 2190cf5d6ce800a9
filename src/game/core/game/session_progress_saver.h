#pragma once
// Puts the running session's totals into the saved progress and writes the settings file, so that a level's end or
// a paused game is on the disk even when the process dies right after.
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class CustomPlayerPrefs;
class GameStatService;

/// One instance for the run; every level outcome and the exit handler save through it. Outcomes only ask for a
/// save: the host writes once at the end of the frame, when that frame's statistics are all counted.
class SessionProgressSaver {
public:
    SessionProgressSaver(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                         std::shared_ptr<GameStatService> gameStatService, std::shared_ptr<CustomPlayerPrefs> prefs);

    /// The session statistic's totals (time, health lost, gold, reward counts, black cats) into the saved values;
    /// does nothing without a game world or a session statistic.
    void CopySessionStatistics();
    /// CopySessionStatistics(), then writes the settings file. False when the file could not be written (the store
    /// logs why and keeps the changes for the next save).
    bool SaveProgress();
    /// Asks for SaveProgress() at the end of the current frame (several asks in one frame write once).
    void RequestSave() { _saveRequested = true; }
    /// SaveProgress() when one was asked for since the last save; false only when that save failed.
    bool SaveIfRequested();

private:
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<CustomPlayerPrefs> _prefs;
    bool _saveRequested = false;
};

} // namespace game
