#include "game/core/ecs/systems/physics/collision_system.h"

#include "game/core/ecs/systems/physics/sweep_order.h"
#include "game/core/elements/game_element_factory.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kRestitution = 1.8f;

// Exactly the touch test of a pair (a before b in group order).
bool touching(const Vector3& a, float radiusA, const Vector3& b, float radiusB) {
    const float radii = radiusA + radiusB;
    return !((b - a).sqrMagnitude() > radii * radii);
}

// The kept candidates stand in for the hash on bodies of a sensible size at sensible places. A touching pair
// stands at most its radii apart along x and along z, rounding included to a few parts in ten million; while
// both bodies stay within the drift of their anchors, the anchors stand at most their radii and twice the drift
// apart along both, and the sweep's extents, widened by a ten-thousandth and a hundred-thousandth beyond that,
// meet every such pair with its own rounding. So the candidates hold every touching pair, and the touch test
// leaves the same pairs as the hash does.
constexpr float kSweepCoordinateLimit = 1.0e6f;
constexpr float kSweepRadiusLimit = 1.0e6f;
constexpr float kSweepMinLargestRadius = 1.0e-3f;
constexpr float kSweepWidening = 1.0001f;
constexpr float kSweepSlack = 1.0e-5f;
// How far a body may stray from its anchor, in largest radii: further drifts keep more candidates to test,
// shorter ones list them anew more often.
constexpr float kSweepDrift = 1.0f;

bool sweepable(const Vector3& p, float radius) {
    return std::abs(p.x) <= kSweepCoordinateLimit && std::abs(p.y) <= kSweepCoordinateLimit &&
           std::abs(p.z) <= kSweepCoordinateLimit && radius >= 0.0f && radius <= kSweepRadiusLimit;
}

} // namespace

CollisionSystem::CollisionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _group(_elements.getGroup(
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
    // positions, radii and layers are read once, straight from the stores, into plain arrays.
    _group.getEntities(_entities);
    const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
    const CollisionRadiusComponent* radii = _elements.store<CollisionRadiusComponent>(EL::CollisionRadius).data();
    const auto& slots = _group.slots();
    const auto count = static_cast<std::uint32_t>(_entities.size());
    _bodies.resize(count);
    float maxRadius = 0.0f;
    bool sweep = count <= kSweepLimit;
    const Vector3 first = positions[slots[0]].Value;
    float minX = first.x, maxX = first.x, minZ = first.z, maxZ = first.z;
    // The kept candidates hold while every body stays near its anchor and keeps its radius.
    bool hold = _anchors.size() == count;
    const Anchor* anchors = _anchors.data();
    const float drift = _drift;
    for (std::uint32_t i = 0; i < count; ++i) {
        const ElementEntity& e = *_entities[i];
        Body& body = _bodies[i];
        body = {positions[slots[i]].Value, radii[slots[i]].Value,
                static_cast<unsigned char>((e.isInWater() ? 1 : 0) | (e.isInFlight() ? 2 : 0))};
        maxRadius = std::max(maxRadius, body.radius);
        sweep = sweep && sweepable(body.position, body.radius);
        minX = std::min(minX, body.position.x);
        maxX = std::max(maxX, body.position.x);
        minZ = std::min(minZ, body.position.z);
        maxZ = std::max(maxZ, body.position.z);
        if (hold) {
            const Anchor& anchor = anchors[i];
            hold = body.radius == anchor.radius && std::abs(body.position.x - anchor.x) <= drift &&
                   std::abs(body.position.z - anchor.z) <= drift;
        }
    }
    if (sweep && maxRadius >= kSweepMinLargestRadius) {
        // From tick to tick bodies drift little: the candidates hold until one strays or changes its size.
        if (!hold)
            listCandidates(maxX - minX, maxZ - minZ, maxRadius);
        _pairs.clear();
        for (const auto& pair : _candidates) {
            const Body& a = _bodies[pair.first];
            const Body& b = _bodies[pair.second];
            if ((a.layers & b.layers) != 0 && touching(a.position, a.radius, b.position, b.radius))
                _pairs.push_back(pair);
        }
    } else {
        _anchors.clear();
        _hash.clear(maxRadius > 0.0f ? 2.0f * maxRadius : 1.0f);
        _ranges.resize(_bodies.size());
        for (std::uint32_t i = 0; i < _bodies.size(); ++i)
            _ranges[i] = _hash.cellRange(_bodies[i].position.x, _bodies[i].position.z, _bodies[i].radius);
        // From tick to tick few bodies change cells: the hash repairs its last list.
        _hash.collectPairs(_ranges, _pairs);
        std::erase_if(_pairs, [&](const SpatialHash::Pair& pair) {
            const Body& a = _bodies[pair.first];
            const Body& b = _bodies[pair.second];
            return (a.layers & b.layers) == 0 || !touching(a.position, a.radius, b.position, b.radius);
        });
    }

    // Sorted pairs visit (i, j) exactly as a double loop over the group would.
    for (const auto& [i, j] : _pairs) {
        const Body& a = _bodies[i];
        const Body& b = _bodies[j];
        ElementEntity& ea = *_entities[i];
        ElementEntity& eb = *_entities[j];
        HandleCollision(ea, eb, a.position, b.position, ea.velocity().Value, eb.velocity().Value, ea.mass().Value,
                        eb.mass().Value);
    }
}

void CollisionSystem::listCandidates(float spreadX, float spreadZ, float maxRadius) {
    const auto count = static_cast<std::uint32_t>(_bodies.size());
    const bool alongZ = sweepAlongZ(_sweepAlongZ, spreadX, spreadZ);
    if (_extents.size() != count || alongZ != _sweepAlongZ) {
        _extents.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            _extents[i].body = i;
        _sweepAlongZ = alongZ;
    }
    _drift = kSweepDrift * maxRadius;
    _anchors.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        _anchors[i] = {_bodies[i].position.x, _bodies[i].position.z, _bodies[i].radius};
    for (AnchoredExtent& extent : _extents) {
        const Body& body = _bodies[extent.body];
        extent.reach = (body.radius + _drift) * kSweepWidening + kSweepSlack;
        const float centre = alongZ ? body.position.z : body.position.x;
        extent.low = centre - extent.reach;
        extent.high = centre + extent.reach;
        extent.across = alongZ ? body.position.x : body.position.z;
    }
    listMeetingSquares(_extents, _swept);
    intoGroupOrder(count, _swept, _firstStarts, _candidates);
}

} // namespace game
