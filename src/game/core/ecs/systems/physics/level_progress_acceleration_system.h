#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// At every rule change sets the level's target game-speed acceleration to the share of the level's elements that
/// are already gone: (total − on the water − pending) ÷ total. It starts again from 0 after a level set-up
/// (ResetAcceleration) and when nothing is left or nothing was placed.
class LevelProgressAccelerationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelProgressAccelerationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _elements;
    engine::ecs::Group<GameEntity>& _pendingSpawns;
};

} // namespace game
