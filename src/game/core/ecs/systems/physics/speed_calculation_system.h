#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick turns the force gathered during the last tick into speed and heading: the velocity vector
/// heading × speed + force ÷ mass × 1/60 gives the new speed (its length) and, unless it is nearly zero, the new
/// heading; the force is then reset to zero. The boat (no ElementType) is left alone.
class SpeedCalculationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpeedCalculationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _pushed;
};

} // namespace game
