#include "game/core/ecs/systems/physics/position_correlation_system.h"

#include "game/core/ecs/systems/physics/sweep_order.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kEpsilon = 0.00001f;

// Candidates of a few bodies, in cells. A pair that overlaps stands less than its radii apart along x and along z.
// The sweep lists every pair whose anchors (where the bodies stood when it ran) stand at most their radii, each
// widened, apart along both, so it holds every pair that overlaps while each body stays within the drift of its
// anchor (checked as bodies move, within a pass too); the widening's 0.05 cells beyond the drift leave room for
// rounding, which stays far below that for bodies of at most a cell's radius within 4000 cells of the origin.
constexpr float kSweepCells = 4000.0f;
constexpr float kSweepWidening = 0.35f;
constexpr float kSweepDrift = 0.3f;

bool rangesMeet(const SpatialHash::CellRange& a, const SpatialHash::CellRange& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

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
        body.rangePass = -1;
        maxRadius = std::max(maxRadius, body.radius);
    }
    _hash.clear(maxRadius > 0.0f ? 2.0f * maxRadius : 1.0f);
    const float cellSize = _hash.cellSize();
    const bool sweep = _bodies.size() <= kSweepLimit;
    if (sweep) {
        // From tick to tick bodies drift little: the candidates hold until one strays (or stops being a number).
        bool hold = _sweptValid && _sweptCellSize == cellSize && _extents.size() == _bodies.size();
        for (std::size_t i = 0; hold && i < _bodies.size(); ++i)
            hold = _bodies[i].radius == _bodies[i].anchorRadius && nearAnchor(_bodies[i]);
        if (!hold)
            listCandidates();
    } else {
        _sweptValid = false;
        collectPairs(cellSize);
    }
    _touchOrder.clear();

    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!(sweep ? runPass<true>(pass) : runPass<false>(pass)) || pass + 1 == kMaxPasses)
            break;
        if (sweep) // the passes list swept candidates anew as bodies stray
            continue;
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
            collectPairs(cellSize);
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

bool PositionCorrelationSystem::nearAnchor(const Body& body) const {
    const float drift = kSweepDrift * _hash.cellSize();
    return std::abs(body.position.x - body.anchorX) <= drift && std::abs(body.position.z - body.anchorZ) <= drift;
}

void PositionCorrelationSystem::listCandidates() {
    const float cellSize = _hash.cellSize();
    const auto count = static_cast<std::uint32_t>(_bodies.size());
    // Far out, or of no sensible size (NaN fails every test here), the bodies are all paired with each other.
    const float far = kSweepCells * cellSize;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (const Body& body : _bodies) {
        if (!(std::abs(body.position.x) <= far && std::abs(body.position.z) <= far && body.radius >= 0.0f &&
              body.radius <= cellSize)) {
            _pairs.clear();
            for (std::uint32_t i = 0; i < count; ++i)
                for (std::uint32_t j = i + 1; j < count; ++j)
                    _pairs.emplace_back(i, j);
            _sweptValid = false;
            return;
        }
        minX = std::min(minX, body.position.x);
        maxX = std::max(maxX, body.position.x);
        minZ = std::min(minZ, body.position.z);
        maxZ = std::max(maxZ, body.position.z);
    }
    const bool alongZ = sweepAlongZ(_sweepAlongZ, maxX - minX, maxZ - minZ);
    if (_extents.size() != count || alongZ != _sweepAlongZ) {
        _extents.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            _extents[i].body = i;
        _sweepAlongZ = alongZ;
    }
    const float widening = kSweepWidening * cellSize;
    for (Body& body : _bodies) {
        body.anchorX = body.position.x;
        body.anchorZ = body.position.z;
        body.anchorRadius = body.radius;
    }
    for (AnchoredExtent& extent : _extents) {
        const Body& body = _bodies[extent.body];
        const float centre = alongZ ? body.anchorZ : body.anchorX;
        extent.reach = body.radius + widening;
        extent.low = centre - extent.reach;
        extent.high = centre + extent.reach;
        extent.across = alongZ ? body.anchorX : body.anchorZ;
    }
    listMeetingSquares(_extents, _swept);
    intoGroupOrder(count, _swept, _firstStarts, _pairs);
    _sweptValid = true;
    _sweptCellSize = cellSize;
}

const SpatialHash::CellRange& PositionCorrelationSystem::passStartRange(Body& body, int pass) {
    if (body.rangePass != pass) {
        body.rangePass = pass;
        const bool moved = body.lastMovedPass == pass;
        body.range = _hash.cellRange(moved ? body.startX : body.position.x, moved ? body.startZ : body.position.z,
                                     body.radius);
    }
    return body.range;
}

template <bool kSweptCandidates> bool PositionCorrelationSystem::runPass(int pass) {
    _movedNow.clear();
    // Pairs come sorted by group position, as a plain double loop would visit them; each pair reads the
    // positions as the corrections before it left them. A pair neither of whose bodies moved since the last
    // pass tested it apart is still apart and is skipped.
    const SpatialHash::Pair* pairs = _pairs.data();
    std::size_t count = _pairs.size();
    for (std::size_t next = 0; next < count;) {
        const auto [i, j] = pairs[next++];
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
        // Only pairs whose cells met when the pass began are corrected in it.
        if constexpr (kSweptCandidates) {
            if (!rangesMeet(passStartRange(a, pass), passStartRange(b, pass)))
                continue;
        }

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
        if constexpr (kSweptCandidates) {
            if (a.lastMovedPass != pass) {
                a.startX = pa.x;
                a.startZ = pa.z;
            }
            if (b.lastMovedPass != pass) {
                b.startX = pb.x;
                b.startZ = pb.z;
            }
        }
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
        if constexpr (kSweptCandidates) {
            // Pushed away from where the candidates were listed, the bodies get new ones for the rest of the pass.
            if (_sweptValid && !(nearAnchor(a) && nearAnchor(b))) {
                listCandidates();
                pairs = _pairs.data();
                count = _pairs.size();
                next = static_cast<std::size_t>(std::upper_bound(pairs, pairs + count, SpatialHash::Pair{i, j}) - pairs);
            }
        }
    }
    return !_movedNow.empty();
}

} // namespace game
