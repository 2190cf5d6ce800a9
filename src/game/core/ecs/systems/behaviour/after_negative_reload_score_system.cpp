/*
 * Each collected tick copies the reload group into a buffer, lowers every counter in it and fires
 * the stored follow-up of those that run out. The copy matters because removing ScoreReload
 * changes the group during the walk.
 */
#include "game/core/ecs/systems/behaviour/after_negative_reload_score_system.h"

#include <functional>
#include <utility>

namespace game {

AfterNegativeReloadScoreSystem::AfterNegativeReloadScoreSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _reloading(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::ScoreReload())) {}

void AfterNegativeReloadScoreSystem::executeCollected(std::vector<GameEntity*>&) {
    _reloading.getEntities(_buffer);
    for (ElementEntity* element : _buffer) {
        // A follow-up run earlier in this pass may have destroyed this element or ended its
        // reload, so the copied pointer is checked again.
        if (!element->isEnabled() || !element->hasScoreReload())
            continue;
        // A reload of 3 becomes 2, then 1, and ends on the third tick.
        const int left = element->scoreReload().Value - 1;
        if (left > 0) {
            element->ReplaceScoreReload(left);
            continue;
        }
        element->RemoveScoreReload();
        if (element->hasReloadCompleteAction()) {
            // Taken out first, so an action that starts a new reload keeps its own follow-up.
            std::function<void(ElementEntity&)> action = std::move(element->reloadCompleteAction().Value);
            element->RemoveReloadCompleteAction();
            if (action)
                action(*element);
        }
    }
}

} // namespace game
