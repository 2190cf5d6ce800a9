#include "game/core/ecs/systems/physics/position_correlation_system.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kEpsilon = 0.00001f;

void reflect(ElementEntity& e, Vector3 n) {
    if (!e.hasVelocity() || !e.hasMovementDirection())
        return;
    const Vector2 h = e.movementDirection().Value;
    const float v = e.velocity().Value;
    const Vector3 u{h.x * v, 0.0f, h.y * v};
    const Vector3 mirrored = (u - n * (2.0f * Vector3::dot(u, n))) * 0.8f;
    e.ReplaceVelocity(mirrored.magnitude());
    e.ReplaceMovementDirection(mirrored.xz().normalized());
}

} // namespace

PositionCorrelationSystem::PositionCorrelationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _group(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position, EL::CollisionRadius, EL::Collisiable})
              .noneOf({EL::Obstacle, EL::PlayerMarker}))) {}

void PositionCorrelationSystem::ReflectVelocities(ElementEntity& a, ElementEntity& b, Vector3 normal) {
    reflect(a, normal);
    reflect(b, normal);
}

void PositionCorrelationSystem::executeCollected(std::vector<GameEntity*>&) {
    if (_group.count() < 2)
        return;
    _group.getEntities(_entities);
    // Cells as wide as the largest diameter: an element covers at most 2 × 2 cells.
    float maxRadius = 0.0f;
    for (ElementEntity* e : _entities)
        maxRadius = std::max(maxRadius, e->collisionRadius().Value);
    const float cellSize = maxRadius > 0.0f ? 2.0f * maxRadius : 1.0f;
    for (int pass = 0; pass < kMaxPasses; ++pass)
        if (!runPass(cellSize))
            break;
}

bool PositionCorrelationSystem::runPass(float cellSize) {
    _hash.clear(cellSize);
    for (std::uint32_t i = 0; i < _entities.size(); ++i) {
        const Vector3 p = _entities[i]->position().Value;
        _hash.insert(i, p.x, p.z, _entities[i]->collisionRadius().Value);
    }
    _hash.collectPairs(_pairs);

    bool changed = false;
    // Pairs come sorted by group position, as a plain double loop would visit them; each pair reads the
    // positions as the corrections before it left them.
    for (const auto& [i, j] : _pairs) {
        ElementEntity& a = *_entities[i];
        ElementEntity& b = *_entities[j];
        const bool sameLayer = (a.isInWater() && b.isInWater()) || (a.isInFlight() && b.isInFlight());
        if (!sameLayer)
            continue;
        const Vector3 pa = a.position().Value;
        const Vector3 pb = b.position().Value;
        const float radii = a.collisionRadius().Value + b.collisionRadius().Value;
        const Vector3 offset = pb - pa;
        const float dist = offset.magnitude();
        if (!(dist < radii))
            continue;

        Vector3 n;
        if (dist > kEpsilon)
            n = offset / dist;
        else if (dist == 0.0f)
            n = {1.0f, 0.0f, 0.0f};
        const float push = (radii - dist) * 0.5f;
        a.ReplacePosition({pa.x - push * n.x, pa.y, pa.z - push * n.z});
        b.ReplacePosition({pb.x + push * n.x, pb.y, pb.z + push * n.z});
        ReflectVelocities(a, b, n);
        changed = true;
    }
    return changed;
}

} // namespace game
