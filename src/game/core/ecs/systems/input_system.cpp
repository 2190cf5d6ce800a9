#include "game/core/ecs/systems/input_system.h"

namespace game {

InputSystem::InputSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _inputGroup(contextHandler.Value()->Contexts().input->getGroup(InputMatcher::InputVector())),
      _playerGroup(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({ElementComponentsLookup::PlayerMarker, ElementComponentsLookup::Movable}))) {}

void InputSystem::execute() {
    if (_inputGroup.empty() || _playerGroup.empty())
        return;
    const engine::Vector2 direction = (*_inputGroup.begin())->inputVector().Value;
    (*_playerGroup.begin())->ReplaceMovementDirection(direction);
}

void InputSystem::cleanup() {
    if (_inputGroup.empty())
        return;
    _inputGroup.getEntities(_buffer);
    for (InputEntity* input : _buffer)
        input->destroy();
    _buffer.clear();
}

} // namespace game
