/*
 * Drives the tick-based systems: the group leaves out entities with Pause, so a paused level is
 * simply not found.
 */
#include "game/core/ecs/systems/tick_system.h"

namespace game {

TickSystem::TickSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _tickGroup(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GameComponentsLookup::Tick}).noneOf({GameComponentsLookup::Pause}))) {}

void TickSystem::execute() {
    GameEntity* level = _tickGroup.getSingleEntity();
    if (level == nullptr)
        return;
    // Must be a replace; raising the value in place would not wake the collectors.
    level->ReplaceTick(level->tick().Value + 1);
}

} // namespace game
