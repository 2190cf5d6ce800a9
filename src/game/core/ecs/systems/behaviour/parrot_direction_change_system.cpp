/*
 * When a parrot's behaviour element loses PrepareForChangeDirection, its bird is found by index,
 * the water around it is tested for obstacles and, if crowded, candidate headings are scored by
 * free path. The obstacles are searched either by a plain walk over the group or through a grid
 * filled once per run. Both searches must apply the same tests, because the choice between them
 * depends only on the workload.
 */
#include "game/core/ecs/systems/behaviour/parrot_direction_change_system.h"

#include "game/core/configuration/parrot_configuration.h"

#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

constexpr float kRayClearance = 2.0f;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

ParrotDirectionChangeSystem::ParrotDirectionChangeSystem(LazyResolve<IEcsContextHandler>& contextHandler,
                                                         std::size_t gridFrom)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::PrepareForChangeDirection().removed()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _obstacles(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position}).anyOf({EL::InWater, EL::PlayerMarker}))),
      _gridFrom(gridFrom) {}

// Splits the offset to each obstacle into a part along the ray and a part beside it. From the
// origin along +X, an obstacle at (5, 0, 1) is 5 ahead and 1 aside, so it limits the path to 5;
// one at (5, 0, 3) is 3 aside and is ignored.
float ParrotDirectionChangeSystem::GetFreeSpaceScore(Vector3 p, Vector3 u, float maxCheckDist) const {
    float result = maxCheckDist;
    for (ElementEntity* obstacle : _obstacles) {
        const Vector3 v = obstacle->position().Value - p;
        const float ahead = Vector3::dot(v, u);
        // Obstacles behind the start do not block, however near they are.
        if (ahead < 0.0f || ahead > maxCheckDist)
            continue;
        if ((v - u * ahead).magnitude() < kRayClearance && ahead < result)
            result = ahead;
    }
    return result;
}

float ParrotDirectionChangeSystem::freeSpaceInGrid(Vector3 p, Vector3 u, float maxCheckDist) const {
    // Whatever counts lies within maxCheckDist ahead and kRayClearance aside, so within their sum of p.
    float result = maxCheckDist;
    // Nearness to p says nothing about the ray, so the tests of GetFreeSpaceScore are repeated for
    // each point found.
    _grid.forEachNear(p.x, p.z, maxCheckDist + kRayClearance, [&](std::size_t i) {
        const Vector3 v = _obstaclePositions[i] - p;
        const float ahead = Vector3::dot(v, u);
        if (ahead < 0.0f || ahead > maxCheckDist)
            return;
        if ((v - u * ahead).magnitude() < kRayClearance && ahead < result)
            result = ahead;
    });
    return result;
}

void ParrotDirectionChangeSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    // Headings change only here, and no obstacle moves meanwhile: on a crowded water one grid serves every
    // parrot of the frame. The nearest hit along a ray is the same in any order of the obstacles.
    bool useGrid = entities.size() * _obstacles.count() >= _gridFrom;
    // At the default threshold of 1024, 8 parrots among 128 obstacles are enough for the grid.
    if (useGrid) {
        // The grid hands back indices into this vector, so it must stay unchanged until the last
        // parrot is done.
        _obstaclePositions.clear();
        for (ElementEntity* obstacle : _obstacles)
            _obstaclePositions.push_back(obstacle->position().Value);
        // If build returns false, the plain walk serves this run.
        useGrid = _grid.build(_obstaclePositions, 4.0f * kRayClearance);
    }
    for (ElementEntity* behaviour : entities) {
        // The collected entity is the behaviour element; the bird itself is a separate element,
        // reached through SpecialIndex.
        if (!behaviour->hasSpecialIndex() || !behaviour->parrot().Value)
            continue;
        ElementEntity* parrot = GetEntityWithIndex(_elements, behaviour->specialIndex().Value);
        if (!parrot || !parrot->hasPosition())
            continue;
        const float range = behaviour->parrot().Value->spaceToLanding;
        // Measured from the water under the parrot, as every parrot distance is: from cruising height (2) every
        // swimmer would be 2 away from any horizontal ray and no heading would ever look blocked.
        const Vector3 p{parrot->position().Value.x, 0.0f, parrot->position().Value.z};

        Vector3 forward{0.0f, 0.0f, 1.0f};
        if (parrot->hasMovementDirection()) {
            const Vector2 h = parrot->movementDirection().Value;
            forward = Vector3::fromXZ(h).normalized();
        }

        bool crowded = false;
        if (useGrid) {
            _grid.forEachNear(p.x, p.z, range, [&](std::size_t i) {
                crowded = crowded || (_obstaclePositions[i] - p).magnitude() < range;
            });
        } else {
            for (ElementEntity* obstacle : _obstacles) {
                if ((obstacle->position().Value - p).magnitude() < range) {
                    crowded = true;
                    break;
                }
            }
        }
        if (!crowded)
            continue;

        // Starts below any possible score, so a heading blocked right at the start, with score 0,
        // can still be chosen.
        float best = -1.0f;
        Vector3 chosen = forward;
        for (int i = 0; i < NUM_DIRECTIONS; ++i) {
            // Index 3 gives 90 degrees, which is +Z.
            const float angle = static_cast<float>(i) * (360.0f / NUM_DIRECTIONS) * kDegreesToRadians;
            const Vector3 u{std::cos(angle), 0.0f, std::sin(angle)};
            // For a bird flying along +X, 120 degrees has a dot product of -0.5 and is kept, while
            // 150, 180 and 210 degrees are dropped, leaving nine candidates.
            if (Vector3::dot(forward, u) < BACKWARD_DOT_THRESHOLD)
                continue;
            // Looks twice as far as the crowding test: with a range of 5, obstacles more than 10
            // ahead do not count.
            const float score = useGrid ? freeSpaceInGrid(p, u, 2.0f * range) : GetFreeSpaceScore(p, u, 2.0f * range);
            // The current course gets no preference. A bird flying along +Z turns to +X, the first
            // candidate, if that path is as free as the others.
            if (score > best) {
                best = score;
                chosen = u;
            }
        }
        if (parrot->hasMovementDirection())
            parrot->ReplaceMovementDirection(chosen.xz().normalized());
    }
}

} // namespace game
