#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick eases the level's current game-speed acceleration towards its target by `step` (0.001); within
/// one step it lands on the target. The value is changed in place, so nothing reacts to it.
class LevelTimeAccelerationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelTimeAccelerationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    float step;
};

} // namespace game
