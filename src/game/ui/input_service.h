#pragma once
// The bridge from the joystick into the entity world: every joystick change becomes one Input entity.
#include "engine/math/vector.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class IEcsContextHandler;

/// A project-wide single instance. It reaches the game scene's context handler through its lazy handle.
class InputService {
public:
    /// The Name every input entity carries.
    static constexpr const char* kPlayerName = "Player";

    explicit InputService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);

    /// Creates an Input entity with InputVector = `inputVector` and Name "Player". Without a game scene (the
    /// handle was never pointed at one) the input is dropped.
    void HandleInput(engine::Vector2 inputVector);

private:
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
};

} // namespace game
