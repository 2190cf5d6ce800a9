#include "game/core/ecs/systems/physics/collision_system.h"

#include "game/core/elements/game_element_factory.h"

#include <algorithm>

namespace game {

using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kRestitution = 1.8f;

} // namespace

CollisionSystem::CollisionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _group(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position, EL::Velocity, EL::CollisionRadius, EL::Collisiable, EL::Mass}))) {}

void CollisionSystem::Construct(engine::di::Container& container) {
    _factory = container.resolve<GameElementFactory>();
}

void CollisionSystem::makeShock(ElementEntity& element) {
    if (element.hasScoreReload())
        return;
    element.isShock(true);
    element.AddScoreReload(kShockTicks);
    element.ReplaceReloadCompleteAction([](ElementEntity& shocked) { shocked.isShock(false); });
}

void CollisionSystem::HandleCollision(ElementEntity& a, ElementEntity& b, Vector3 positionA, Vector3 positionB,
                                      float speedA, float speedB, float massA, float massB) {
    const Vector3 d = positionB - positionA;
    const float length = d.magnitude();
    const Vector3 n = length > kEpsilon ? d / length : Vector3{};
    const float rel = (speedA - speedB) * n.sqrMagnitude();
    if (rel > 0.0f)
        return;

    if (b.isCollisionWithAcceleration())
        makeShock(a);
    const float j = -kRestitution * rel / (1.0f / massA + 1.0f / massB);
    _factory->GenerateBehaviour(b.index().Value, a.index().Value)->AddCollisionImpulse(n * j / massA);
    if (a.isCollisionWithAcceleration())
        makeShock(b);
    _factory->GenerateBehaviour(a.index().Value, b.index().Value)->AddCollisionImpulse(-n * j / massB);
}

void CollisionSystem::executeCollected(std::vector<GameEntity*>&) {
    if (_group.count() < 2)
        return;
    // Handling a pair adds shocks and impulse entities only: the group keeps its members and their motion, so
    // positions, radii and layers are read once into plain arrays.
    _group.getEntities(_entities);
    _bodies.resize(_entities.size());
    float maxRadius = 0.0f;
    for (std::size_t i = 0; i < _entities.size(); ++i) {
        ElementEntity& e = *_entities[i];
        _bodies[i] = {e.position().Value, e.collisionRadius().Value,
                      static_cast<unsigned char>((e.isInWater() ? 1 : 0) | (e.isInFlight() ? 2 : 0))};
        maxRadius = std::max(maxRadius, _bodies[i].radius);
    }
    _hash.clear(maxRadius > 0.0f ? 2.0f * maxRadius : 1.0f);
    _ranges.resize(_bodies.size());
    for (std::uint32_t i = 0; i < _bodies.size(); ++i)
        _ranges[i] = _hash.cellRange(_bodies[i].position.x, _bodies[i].position.z, _bodies[i].radius);
    // From tick to tick few bodies change cells: the hash repairs its last list.
    _hash.collectPairs(_ranges, _pairs);

    // Sorted pairs visit (i, j) exactly as a double loop over the group would.
    for (const auto& [i, j] : _pairs) {
        const Body& a = _bodies[i];
        const Body& b = _bodies[j];
        if ((a.layers & b.layers) == 0) // both swim or both fly
            continue;
        const float radii = a.radius + b.radius;
        if ((b.position - a.position).sqrMagnitude() > radii * radii)
            continue;
        ElementEntity& ea = *_entities[i];
        ElementEntity& eb = *_entities[j];
        HandleCollision(ea, eb, a.position, b.position, ea.velocity().Value, eb.velocity().Value, ea.mass().Value,
                        eb.mass().Value);
    }
}

} // namespace game
