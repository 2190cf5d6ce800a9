#include "game/core/ecs/systems/behaviour/lifetime_action_system.h"

#include <functional>
#include <utility>

namespace game {

LifetimeActionSystem::LifetimeActionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _timers(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::TickLifetime())) {}

void LifetimeActionSystem::executeCollected(std::vector<GameEntity*>&) {
    // Ending a timer changes the group, and an action may start new timers: walk a copy.
    _timers.getEntities(_buffer);
    for (GameEntity* timer : _buffer) {
        if (!timer->isEnabled() || !timer->hasTickLifetime())
            continue;
        const int left = timer->tickLifetime().Value - 1;
        if (left > 0) {
            timer->ReplaceTickLifetime(left);
            continue;
        }
        timer->RemoveTickLifetime();
        if (timer->hasAfterLifetimeAction()) {
            // Taken out first: the action may add components elsewhere and move the stored one.
            std::function<void()> action = std::move(timer->afterLifetimeAction().Value);
            timer->RemoveAfterLifetimeAction();
            if (action)
                action();
        }
        if (timer->isEnabled())
            timer->destroy();
    }
}

} // namespace game
