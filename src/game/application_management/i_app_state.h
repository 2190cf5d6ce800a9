#pragma once
// One state of the application's navigation, entered with a payload and left again.
#include <any>

namespace game {

class IAppState {
public:
    virtual ~IAppState() = default;
    /// Starts the state's work and returns without waiting for it. The payload is whatever the command passes
    /// (empty when none).
    virtual void Enter(std::any applicationPayload) = 0;
    virtual void Exit() = 0;
};

} // namespace game
