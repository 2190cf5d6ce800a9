#include "game/core/ecs/systems/physics/wall_collision_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
      _elements(*contextHandler.Value()->Contexts().element),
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

namespace {

/// The cell along one axis of the wall grid: ascending with v, the first and last cells taking everything beyond
/// (`last` is the last cell's number).
std::uint32_t axisCell(float v, float min, float inverseWidth, float last) {
    const float q = (v - min) * inverseWidth;
    // Before the second cell, or not a number: the first.
    return static_cast<std::uint32_t>(q >= 1.0f ? std::min(q, last) : 0.0f);
}

// Cells of the wall grid along each axis: fine enough that the walls of a box leave most of the water free.
constexpr std::uint32_t kGridCells = 32;

} // namespace

std::uint32_t WallCollisionSystem::wallCellOf(float x, float z) const {
    return axisCell(z, _gridMinZ, _gridInvZ, _gridLastRow) * _gridColumns +
           axisCell(x, _gridMinX, _gridInvX, _gridLastColumn);
}

void WallCollisionSystem::layOutWallGrid(float reach) {
    _gridRects = _wallRects;
    // A mover reaches a wall only if its centre lies within its radius of the rectangle (rounding aside, which the
    // millimetre of slack covers).
    const float slack = reach + 1e-3f;
    float minX = _wallRects.front().minX - slack, maxX = _wallRects.front().maxX + slack;
    float minZ = _wallRects.front().minZ - slack, maxZ = _wallRects.front().maxZ + slack;
    for (const Rect& r : _wallRects) {
        minX = std::min(minX, r.minX - slack);
        maxX = std::max(maxX, r.maxX + slack);
        minZ = std::min(minZ, r.minZ - slack);
        maxZ = std::max(maxZ, r.maxZ + slack);
    }
    bool usable = std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minZ) && std::isfinite(maxZ) &&
                  maxX > minX && maxZ > minZ;
    for (const Rect& r : _wallRects)
        if (!(r.minX <= r.maxX && r.minZ <= r.maxZ)) // odd rectangles are simply tested by every mover
            usable = false;
    _gridMinX = minX;
    _gridMinZ = minZ;
    _gridColumns = usable ? kGridCells : 1;
    _gridRows = _gridColumns;
    _gridInvX = _gridColumns > 1 ? static_cast<float>(_gridColumns) / (maxX - minX) : 0.0f;
    _gridInvZ = _gridRows > 1 ? static_cast<float>(_gridRows) / (maxZ - minZ) : 0.0f;
    if (!std::isfinite(_gridInvX) || !std::isfinite(_gridInvZ)) {
        _gridColumns = _gridRows = 1;
        _gridInvX = _gridInvZ = 0.0f;
    }
    _gridLastColumn = static_cast<float>(_gridColumns - 1);
    _gridLastRow = static_cast<float>(_gridRows - 1);
    // A single cell lists every wall for every mover, whatever its size.
    _gridReach = _gridColumns > 1 ? reach : std::numeric_limits<float>::infinity();

    // Each wall is listed in the cells its widened rectangle covers, walls in ascending order within a cell.
    const auto spanOf = [&](const Rect& r, std::uint32_t& x0, std::uint32_t& x1, std::uint32_t& z0,
                            std::uint32_t& z1) {
        if (_gridColumns == 1) {
            x0 = x1 = z0 = z1 = 0;
            return;
        }
        x0 = axisCell(r.minX - slack, _gridMinX, _gridInvX, _gridLastColumn);
        x1 = axisCell(r.maxX + slack, _gridMinX, _gridInvX, _gridLastColumn);
        z0 = axisCell(r.minZ - slack, _gridMinZ, _gridInvZ, _gridLastRow);
        z1 = axisCell(r.maxZ + slack, _gridMinZ, _gridInvZ, _gridLastRow);
    };
    _cellStarts.assign(static_cast<std::size_t>(_gridColumns) * _gridRows + 1, 0);
    std::uint32_t x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    for (const Rect& r : _wallRects) {
        spanOf(r, x0, x1, z0, z1);
        for (std::uint32_t z = z0; z <= z1; ++z)
            for (std::uint32_t x = x0; x <= x1; ++x)
                ++_cellStarts[z * _gridColumns + x + 1];
    }
    for (std::size_t c = 1; c < _cellStarts.size(); ++c)
        _cellStarts[c] += _cellStarts[c - 1];
    _cellWalls.resize(_cellStarts.back());
    for (std::uint32_t w = 0; w < _wallRects.size(); ++w) {
        spanOf(_wallRects[w], x0, x1, z0, z1);
        for (std::uint32_t z = z0; z <= z1; ++z)
            for (std::uint32_t x = x0; x <= x1; ++x)
                _cellWalls[_cellStarts[z * _gridColumns + x]++] = w;
    }
    // Filling moved each start to the next cell's; shift them back.
    for (std::size_t c = _cellStarts.size() - 1; c > 0; --c)
        _cellStarts[c] = _cellStarts[c - 1];
    _cellStarts[0] = 0;
}

void WallCollisionSystem::executeCollected(std::vector<GameEntity*>&) {
    if (_walls.empty())
        return;
    _walls.getEntities(_wallBuffer);
    _wallRects.clear();
    for (ElementEntity* wall : _wallBuffer)
        _wallRects.push_back(rectOf(*wall));
    const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
    const CollisionRadiusComponent* radii = _elements.store<CollisionRadiusComponent>(EL::CollisionRadius).data();
    const auto& members = _movers.rawMembers();
    const auto& slots = _movers.slots();
    float largest = 0.0f;
    for (const std::uint32_t slot : slots)
        largest = std::max(largest, radii[slot].Value);
    if (_wallRects != _gridRects || largest > _gridReach)
        layOutWallGrid(largest * 1.5f);
    // Most movers are far from every wall: a first walk straight over the stores keeps those that may touch one.
    // Bouncing replaces components the mover group watches, so the kept ones are a copy of its members.
    _moverBuffer.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (radii[slots[i]].Value <= _gridReach) {
            const Vector3 position = positions[slots[i]].Value;
            const std::uint32_t cell = wallCellOf(position.x, position.z);
            if (_cellStarts[cell] == _cellStarts[cell + 1])
                continue;
        }
        _moverBuffer.push_back(static_cast<ElementEntity*>(members[i]));
    }
    for (ElementEntity* mover : _moverBuffer) {
        const Vector3 position = mover->position().Value;
        const float speed = mover->velocity().Value;
        const float radius = mover->collisionRadius().Value;
        const float mass = mover->mass().Value;
        const auto bounce = [&](std::uint32_t w) {
            if (!touches(position, radius, _wallRects[w]))
                return;
            ElementEntity* wall = _wallBuffer[w];
            ApplyBounceForce(*mover, *wall, speed, mass);
            if (!mover->isInFlight())
                CorrectPosition(*mover, *wall);
        };
        if (radius <= _gridReach) {
            const std::uint32_t cell = wallCellOf(position.x, position.z);
            for (std::uint32_t k = _cellStarts[cell]; k < _cellStarts[cell + 1]; ++k)
                bounce(_cellWalls[k]);
        } else {
            for (std::uint32_t w = 0; w < _wallRects.size(); ++w)
                bounce(w);
        }
    }
    // The boat has no mass and does not bounce; it is only kept inside.
    _players.getEntities(_moverBuffer);
    for (ElementEntity* player : _moverBuffer) {
        for (std::size_t w = 0; w < _wallBuffer.size(); ++w) {
            if (!player->hasPosition())
                break;
            if (touches(player->position().Value, player->collisionRadius().Value, _wallRects[w]))
                CorrectPosition(*player, *_wallBuffer[w]);
        }
    }
}

} // namespace game
