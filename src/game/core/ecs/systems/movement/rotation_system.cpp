/*
 * Facing follows heading with a limited turn rate: the heading gives a target angle, and
 * turnTowards steps the stored angle towards it. Only RotationAngle is written.
 */
#include "game/core/ecs/systems/movement/rotation_system.h"

#include <algorithm>
#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinSpeed = 0.01f;
constexpr float kMinHeadingSqr = 0.0001f;
} // namespace

RotationSystem::RotationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _rotating(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Movable, L::Position, L::Velocity, L::MovementDirection, L::Rotatable}))) {}

bool RotationSystem::filter(GameEntity&) {
    return true;
}

float RotationSystem::turnTowards(float current, float target) {
    const float diff = target - current;
    // Subtracting whole turns leaves 0 to 360, and anything above 180 goes the other way. From 10
    // to 350 the difference 340 becomes -20, so the angle falls.
    float d = std::clamp(diff - std::floor(diff / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    // Returning the target itself stops jitter around it and drops whole turns gathered on the
    // way: 369 with target 10 becomes 10.
    if (d > -kMaxTurnPerTick && d < kMaxTurnPerTick)
        return target;
    return d > 0.0f ? current + kMaxTurnPerTick : current - kMaxTurnPerTick;
}

void RotationSystem::executeCollected(std::vector<GameEntity*>&) {
    // Adding or replacing RotationAngle leaves the members in the group.
    for (ElementEntity* e : _rotating) {
        if (!e->hasRotationAngle())
            e->AddRotationAngle(0.0f);
        const engine::Vector2 heading = e->movementDirection().Value;
        if (e->velocity().Value < kMinSpeed || heading.sqrMagnitude() < kMinHeadingSqr)
            continue;
        // With x as the first argument, heading (0, 1) gives 0 and (1, 0) gives 90.
        const float target = std::atan2(heading.x, heading.y) * kRadToDeg;
        e->ReplaceRotationAngle(turnTowards(e->rotationAngle().Value, target));
    }
}

} // namespace game
