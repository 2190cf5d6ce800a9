#include "game/core/ecs/systems/physics/position_correlation_system.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kEpsilon = 0.00001f;

/// Mirrors the motion (heading × speed) at `n`, keeping 80 % of it.
void reflect(float& speed, Vector2& heading, Vector3 n) {
    const Vector3 u{heading.x * speed, 0.0f, heading.y * speed};
    const Vector3 mirrored = (u - n * (2.0f * Vector3::dot(u, n))) * 0.8f;
    speed = mirrored.magnitude();
    heading = mirrored.xz().normalized();
}

void reflect(ElementEntity& e, Vector3 n) {
    if (!e.hasVelocity() || !e.hasMovementDirection())
        return;
    float speed = e.velocity().Value;
    Vector2 heading = e.movementDirection().Value;
    reflect(speed, heading, n);
    e.ReplaceVelocity(speed);
    e.ReplaceMovementDirection(heading);
}

} // namespace

PositionCorrelationSystem::PositionCorrelationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _group(_elements.getGroup(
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
    _bodies.resize(_entities.size());
    // The bodies are read straight from the stores by the group's slots.
    const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
    const CollisionRadiusComponent* radii = _elements.store<CollisionRadiusComponent>(EL::CollisionRadius).data();
    const VelocityComponent* speeds = _elements.store<VelocityComponent>(EL::Velocity).data();
    const MovementDirectionComponent* headings =
        _elements.store<MovementDirectionComponent>(EL::MovementDirection).data();
    const auto& slots = _group.slots();
    // Cells as wide as the largest diameter: an element covers at most 2 × 2 cells.
    float maxRadius = 0.0f;
    for (std::size_t i = 0; i < _entities.size(); ++i) {
        const ElementEntity& e = *_entities[i];
        const std::uint32_t slot = slots[i];
        Body& body = _bodies[i];
        body.position = positions[slot].Value;
        body.radius = radii[slot].Value;
        body.layers = static_cast<unsigned char>((e.isInWater() ? 1 : 0) | (e.isInFlight() ? 2 : 0));
        body.hasMotion = e.hasVelocity() && e.hasMovementDirection();
        if (body.hasMotion) {
            body.speed = speeds[slot].Value;
            body.heading = headings[slot].Value;
        }
        body.touched = false;
        body.lastMovedPass = -1;
        maxRadius = std::max(maxRadius, body.radius);
    }
    collectPairs(maxRadius > 0.0f ? 2.0f * maxRadius : 1.0f);
    _touchOrder.clear();

    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!runPass(pass) || pass + 1 == kMaxPasses)
            break;
        // Candidates depend only on the cells each body covers; small pushes rarely change those.
        bool cellsChanged = false;
        for (const std::uint32_t i : _movedNow) {
            const Body& body = _bodies[i];
            if (_hash.cellRange(body.position.x, body.position.z, body.radius) != _ranges[i]) {
                cellsChanged = true;
                break;
            }
        }
        if (cellsChanged)
            collectPairs(_hash.cellSize());
    }

    // Nothing watches these components between the passes, so one replacement per moved element gives the same
    // state; they are replaced in the order the passes first moved the elements.
    for (const std::uint32_t i : _touchOrder) {
        ElementEntity& e = *_entities[i];
        const Body& body = _bodies[i];
        e.ReplacePosition(body.position);
        if (body.hasMotion) {
            e.ReplaceVelocity(body.speed);
            e.ReplaceMovementDirection(body.heading);
        }
    }
}

void PositionCorrelationSystem::collectPairs(float cellSize) {
    _hash.clear(cellSize);
    _ranges.resize(_bodies.size());
    for (std::uint32_t i = 0; i < _bodies.size(); ++i) {
        const Body& body = _bodies[i];
        _ranges[i] = _hash.cellRange(body.position.x, body.position.z, body.radius);
    }
    // From tick to tick and pass to pass few bodies change cells: the hash repairs its last list.
    _hash.collectPairs(_ranges, _pairs);
}

bool PositionCorrelationSystem::runPass(int pass) {
    _movedNow.clear();
    // Pairs come sorted by group position, as a plain double loop would visit them; each pair reads the
    // positions as the corrections before it left them. A pair neither of whose bodies moved since the last
    // pass tested it apart is still apart and is skipped.
    for (const auto& [i, j] : _pairs) {
        Body& a = _bodies[i];
        Body& b = _bodies[j];
        if ((a.layers & b.layers) == 0)
            continue;
        if (a.lastMovedPass < pass - 1 && b.lastMovedPass < pass - 1)
            continue;
        const Vector3 pa = a.position;
        const Vector3 pb = b.position;
        const float radii = a.radius + b.radius;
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
        a.position = {pa.x - push * n.x, pa.y, pa.z - push * n.z};
        b.position = {pb.x + push * n.x, pb.y, pb.z + push * n.z};
        if (a.hasMotion)
            reflect(a.speed, a.heading, n);
        if (b.hasMotion)
            reflect(b.speed, b.heading, n);
        for (const std::uint32_t k : {i, j}) {
            Body& moved = _bodies[k];
            if (!moved.touched) {
                moved.touched = true;
                _touchOrder.push_back(k);
            }
            if (moved.lastMovedPass != pass) {
                moved.lastMovedPass = pass;
                _movedNow.push_back(k);
            }
        }
    }
    return !_movedNow.empty();
}

} // namespace game
