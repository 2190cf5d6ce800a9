#pragma once
// Every frame: applies the collision impulses made by the collision system to their receivers, once each.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// For each behaviour entity with CollisionImpulse I whose receiver swims: the receiver's velocity on the water
/// plane v gets (I.x, I.z) added and its heading follows the sum; only receivers with CollisionWithAcceleration
/// also take the sum's length (with I.y) as their new speed. Cleanup destroys every impulse entity.
class ImpulseCollisionBehaviourSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit ImpulseCollisionBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;
    void cleanup() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _impulses;
    std::vector<GameEntity*> _buffer;
};

} // namespace game
