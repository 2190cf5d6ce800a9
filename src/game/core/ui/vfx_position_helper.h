#pragma once
// Puts an effect where the boat is whenever the effect is switched on.
#include "engine/math/vector.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class IEcsContextHandler;

class VfxPositionHelper {
public:
    /// Injection: the scene's context handle.
    void Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler) {
        _contextHandler = std::move(contextHandler);
    }
    /// Call when the effect becomes active: moves `effectPosition` to the boat (the single element with
    /// PlayerMarker and Position) and returns true; leaves it as it is and returns false without a boat.
    bool OnEnable(engine::Vector3& effectPosition) const;

private:
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
};

} // namespace game
