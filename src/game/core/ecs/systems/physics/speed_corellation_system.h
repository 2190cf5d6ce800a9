#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick holds every moving element's speed between its MinimumSpeed and CurrentMaxSpeed and then scales
/// it by the level's current game-speed acceleration: a + a × acceleration × BaseMaxSpeedMultiplier, at most
/// MaxSpeed.
class SpeedCorellationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpeedCorellationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _moving;
};

} // namespace game
