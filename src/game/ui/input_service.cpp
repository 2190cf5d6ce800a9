/*
 * Creates a fresh Input entity for each vector it is handed; the constructor rejects a null
 * handle, so HandleInput need not test for one.
 */
#include "game/ui/input_service.h"

#include "game/core/ecs/ecs_context_handler.h"

#include <stdexcept>

namespace game {

InputService::InputService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _contextHandler(std::move(contextHandler)) {
    if (!_contextHandler)
        throw std::invalid_argument("InputService needs the context handler's handle");
}

void InputService::HandleInput(engine::Vector2 inputVector) {
    // Input arriving before the handle is bound is not kept for later.
    if (!_contextHandler->isBound())
        return;
    InputEntity* input = _contextHandler->Value()->CreateEntity<InputEntity>();
    input->AddInputVector(inputVector);
    input->AddName(kPlayerName);
}

} // namespace game
