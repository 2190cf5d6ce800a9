#include "game/core/ecs/systems/physics/wall_collision_system.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kDiagonal = 0.70710677f;

using Rect = WallCollisionSystem::Rect;

Rect rectOf(ElementEntity& wall) {
    const Vector3 c = wall.position().Value;
    const Vector2 half = wall.size().Value * 0.5f;
    return {c.x - half.x, c.x + half.x, c.z - half.y, c.z + half.y};
}

/// Squared distance in the water plane from p to the closest point of the rectangle.
float sqrDistanceToRect(Vector3 p, const Rect& r) {
    const float dx = p.x - std::clamp(p.x, r.minX, r.maxX);
    const float dz = p.z - std::clamp(p.z, r.minZ, r.maxZ);
    return dx * dx + dz * dz;
}

bool touches(Vector3 position, float radius, const Rect& r) {
    return sqrDistanceToRect(position, r) <= radius * radius;
}

} // namespace

WallCollisionSystem::WallCollisionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _movers(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position, EL::Velocity, EL::Mass, EL::CollisionRadius, EL::MovementDirection}))),
      _walls(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf(
          {EL::Collisiable, EL::Position, EL::Size, EL::Normal, EL::Bounce, EL::RepelForce, EL::Obstacle}))),
      _players(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::PlayerMarker, EL::CollisionRadius}))) {}

bool WallCollisionSystem::IsSphereCollidingWithWall(Vector3 position, float radius, ElementEntity& wall) {
    return touches(position, radius, rectOf(wall));
}

Vector3 WallCollisionSystem::CalculateCornerNormal(Vector3 p, ElementEntity& wall) {
    const Rect r = rectOf(wall);
    if (p.x < r.minX && p.z > r.maxZ)
        return {-kDiagonal, 0.0f, kDiagonal};
    if (p.x > r.maxX && p.z > r.maxZ)
        return {kDiagonal, 0.0f, kDiagonal};
    if (p.x < r.minX && p.z < r.minZ)
        return {-kDiagonal, 0.0f, -kDiagonal};
    if (p.x > r.maxX && p.z < r.minZ)
        return {kDiagonal, 0.0f, -kDiagonal};
    return wall.normal().Value.normalized();
}

void WallCollisionSystem::ApplyBounceForce(ElementEntity& e, ElementEntity& wall, float speed, float mass) {
    const Vector3 n = CalculateCornerNormal(e.position().Value, wall);
    const Vector2 h = e.movementDirection().Value;
    const Vector3 u{h.x * speed, 0.0f, h.y * speed};
    const float k = -2.0f * Vector3::dot(u, n);
    const Vector3 r = (u + n * k) * wall.bounce().Value;
    e.ReplaceVelocity(r.magnitude());
    e.ReplaceMovementDirection(r.xz().normalized());
    const float repel = wall.repelForce().Value * mass;
    const Vector2 push{n.x * repel, n.z * repel};
    e.ReplaceForce(e.hasForce() ? e.force().Value + push : push);
}

void WallCollisionSystem::CorrectPosition(ElementEntity& e, ElementEntity& wall) {
    if (!e.hasPosition() || !e.hasCollisionRadius())
        return;
    const Vector3 n = wall.normal().Value.normalized();
    const Vector3 p = e.position().Value;
    const float dist = std::sqrt(sqrDistanceToRect(p, rectOf(wall)));
    const float radius = e.collisionRadius().Value;
    if (radius > dist) {
        const float depth = radius - dist;
        e.ReplacePosition({p.x + n.x * depth, 0.0f, p.z + n.z * depth});
    }
}

void WallCollisionSystem::executeCollected(std::vector<GameEntity*>&) {
    if (_walls.empty())
        return;
    _walls.getEntities(_wallBuffer);
    _wallRects.clear();
    for (ElementEntity* wall : _wallBuffer)
        _wallRects.push_back(rectOf(*wall));
    // Bouncing replaces components the mover group watches, so walk a copy of its members.
    _movers.getEntities(_moverBuffer);
    for (ElementEntity* mover : _moverBuffer) {
        const Vector3 position = mover->position().Value;
        const float speed = mover->velocity().Value;
        const float radius = mover->collisionRadius().Value;
        const float mass = mover->mass().Value;
        for (std::size_t w = 0; w < _wallBuffer.size(); ++w) {
            if (!touches(position, radius, _wallRects[w]))
                continue;
            ElementEntity* wall = _wallBuffer[w];
            ApplyBounceForce(*mover, *wall, speed, mass);
            if (!mover->isInFlight())
                CorrectPosition(*mover, *wall);
        }
    }
    // The boat has no mass and does not bounce; it is only kept inside.
    _players.getEntities(_moverBuffer);
    for (ElementEntity* player : _moverBuffer) {
        for (ElementEntity* wall : _wallBuffer) {
            if (!player->hasPosition())
                break;
            if (IsSphereCollidingWithWall(player->position().Value, player->collisionRadius().Value, *wall))
                CorrectPosition(*player, *wall);
        }
    }
}

} // namespace game
