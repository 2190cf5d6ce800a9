#pragma once
// Stops the simulation while at least one pause trigger (a popup, the tutorial hand, an outcome system) holds it.
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>
#include <vector>

namespace game {

/// Marks what may pause the game; it pauses and resumes with itself as the trigger.
class IPauseTrigger {
public:
    virtual ~IPauseTrigger() = default;
};

class PauseService {
public:
    explicit PauseService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);

    /// Adds the trigger (once) and sets Pause on the level entity, if there is one.
    void PauseGame(const IPauseTrigger* pauseTrigger);
    /// Removes the trigger; when none is left, clears Pause on the level entity, if there is one.
    void ResumeGame(const IPauseTrigger* pauseTrigger);
    [[nodiscard]] bool IsPaused() const { return !_pauseTriggers.empty(); }

private:
    GameEntity* levelEntity() const;

    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    std::vector<const IPauseTrigger*> _pauseTriggers;
};

} // namespace game
