/*
 * Polls a group of waiting level entities on each execute and handles each one once, because
 * clearing the flag removes the entity from the group. Construct fetches the optional interface,
 * and execute then works with or without it.
 */
#include "game/core/ecs/systems/waiting_player_movement_system.h"

#include "game/core/ui/i_game_ui_controller.h"

namespace game {

WaitingPlayerMovementSystem::WaitingPlayerMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _waitingGroup(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::AllOf(
          {GameComponentsLookup::LevelConfiguration, GameComponentsLookup::WaitingBeforeUserInput}))),
      _boatGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf(
          {ElementComponentsLookup::BoatConfiguration, ElementComponentsLookup::MovementDirection}))) {}

void WaitingPlayerMovementSystem::Construct(engine::di::Container& container) {
    _gameUIController = container.tryResolve<IGameUIController>();
}

void WaitingPlayerMovementSystem::execute() {
    if (_waitingGroup.empty())
        return;
    _waitingGroup.getEntities(_buffer); // clearing the flag takes the entity out of the group
    for (GameEntity* level : _buffer) {
        // Only the first boat in the group is stopped; with no boat, the screen and the flag are
        // still handled.
        if (!_boatGroup.empty())
            (*_boatGroup.begin())->ReplaceMovementDirection(engine::Vector2{0.0f, 0.0f});
        if (_gameUIController)
            _gameUIController->ShowStartedScreen();
        level->isWaitingBeforeUserInput(false);
    }
    // Drops the entity pointers but keeps the vector's capacity for the next start.
    _buffer.clear();
}

} // namespace game
