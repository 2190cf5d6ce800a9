#include "game/core/ecs/systems/input_system.h"

namespace game {

InputSystem::InputSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _inputGroup(contextHandler.Value()->Contexts().input->getGroup(InputMatcher::InputVector())),
      _playerGroup(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({ElementComponentsLookup::PlayerMarker, ElementComponentsLookup::Movable}))) {}

void InputSystem::execute() {
    if (_inputGroup.empty() || _playerGroup.empty())
        return;
    // Every touch event of the frame made one input; the last one made is where the joystick stands now.
    const InputEntity* newest = *_inputGroup.begin();
    for (const InputEntity* input : _inputGroup)
        if (input->creationIndex() > newest->creationIndex())
            newest = input;
    (*_playerGroup.begin())->ReplaceMovementDirection(newest->inputVector().Value);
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
