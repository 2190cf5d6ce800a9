#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick moves everything that swims (the boat included) along its heading by speed × 1/60. The boat is
/// slowed by 0.1 × mass for every element its slots are taking in; its stored speed stays as it is.
class MovementSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MovementSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    /// The boat's speed after the load of its processing slots.
    float loadedSpeed(float velocity);

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _moving;
    engine::ecs::Group<ElementEntity>& _processingSlots;
};

} // namespace game
