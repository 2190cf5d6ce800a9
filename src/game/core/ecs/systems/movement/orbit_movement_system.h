#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick moves every orbiting element on its circle: the angle (radians) grows by angleSpeed × 1/60 and
/// the position is centre + orbitRadius × (cos, 0, sin). Not part of the running game's system list.
class OrbitMovementSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit OrbitMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _orbiting;
};

} // namespace game
