/*
 * Impulse entities are read by execute, which rewrites the speed and heading of their receivers,
 * and are destroyed by cleanup. Leaving out cleanup between two runs of execute would apply the
 * same impulse twice.
 */
#include "game/core/ecs/systems/behaviour/impulse_collision_behaviour_system.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;

ImpulseCollisionBehaviourSystem::ImpulseCollisionBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _impulses(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GameComponentsLookup::Behaviour, GameComponentsLookup::CollisionImpulse}))) {}

void ImpulseCollisionBehaviourSystem::execute() {
    for (GameEntity* behaviour : _impulses) {
        if (!behaviour->hasReceiverIndexElement())
            continue;
        ElementEntity* receiver = GetEntityWithIndex(_elements, behaviour->receiverIndexElement().Value);
        if (!receiver || !receiver->isInWater() || !receiver->hasVelocity() || !receiver->hasMovementDirection())
            continue;
        const Vector3 impulse = behaviour->collisionImpulse().Value;
        const float speed = receiver->velocity().Value;
        // Vector2 y holds the world z axis, here and in w.
        const Vector2 v = receiver->movementDirection().Value * speed;
        const Vector2 w{v.x + impulse.x, v.y + impulse.z};
        // With heading (1, 0), speed 3 and impulse (0, 0, 4), w is (3, 4): the speed becomes 5
        // with the acceleration flag and stays 3 without it, and the heading turns to (0.6, 0.8)
        // either way. The vertical part of the impulse affects only the speed.
        float newSpeed = receiver->isCollisionWithAcceleration()
                             ? std::sqrt(w.x * w.x + impulse.y * impulse.y + w.y * w.y)
                             : v.magnitude();
        // The speed limits of the next tick come after that tick's collisions, which read this speed: without a cap
        // here two accelerating elements that keep touching push each other on to an infinite speed.
        if (receiver->hasMaxSpeed()) newSpeed = std::min(newSpeed, receiver->maxSpeed().Value);
        // Stored at once, so a second impulse on the same receiver starts from this capped result.
        receiver->ReplaceVelocity(newSpeed);
        receiver->ReplaceMovementDirection(w.normalized());
    }
}

void ImpulseCollisionBehaviourSystem::cleanup() {
    if (_impulses.empty())
        return;
    _impulses.forEach([](GameEntity& behaviour) {
        if (behaviour.isEnabled())
            behaviour.destroy();
    });
}

} // namespace game
