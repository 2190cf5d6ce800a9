#pragma once
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Once per tick moves every spiralling element: angle (radians) and radius grow by their speeds × 1/60 and the
/// position is centre + radius × (cos, 0, sin). Once the radius reaches its target the spiral becomes an orbit at
/// the reached radius. Not part of the running game's system list.
class SpiralMovementSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpiralMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _spiralling;
    std::vector<ElementEntity*> _buffer; // finished spirals leave the group while the loop runs
};

} // namespace game
