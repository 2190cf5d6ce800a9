/*
 * Changes of ScoreAmount that pass the session filter are forwarded to the ReactiveScore property
 * held by a game entity, which links the statistic context to its listeners.
 */
#include "game/core/ecs/systems/behaviour/change_score_system.h"

#include "engine/rx/reactive_property.h"

namespace game {

ChangeScoreSystem::ChangeScoreSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().statistic->createCollector({StatisticMatcher::ScoreAmount().added()})),
      _readouts(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::ReactiveScore())) {}

void ChangeScoreSystem::executeCollected(std::vector<StatisticEntity*>& entities) {
    GameEntity* level = _readouts.getSingleEntity();
    // Without a readout the change is dropped. The whole total is sent, not a difference, so the
    // next change makes up for it.
    if (!level || !level->reactiveScore().Value)
        return;
    for (StatisticEntity* session : entities)
        if (session->hasScoreAmount())
            level->reactiveScore().Value->setValueAndForceNotify(session->scoreAmount().Value);
}

} // namespace game
