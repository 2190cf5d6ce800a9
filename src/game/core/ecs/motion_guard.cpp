#include "game/core/ecs/motion_guard.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>

namespace game {

using L = ElementComponentsLookup;

namespace {

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float orZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// Puts the entity's non-finite motion values back; true when there was any.
bool repair(ElementEntity& e) {
    bool bad = false;
    if (e.hasPosition() && !finite(e.position().Value)) {
        const engine::Vector3 p = e.position().Value;
        e.ReplacePosition({orZero(p.x), orZero(p.y), orZero(p.z)});
        bad = true;
    }
    if (e.hasVelocity() && !std::isfinite(e.velocity().Value)) {
        e.ReplaceVelocity(0.0f);
        bad = true;
    }
    if (e.hasMovementDirection() && !finite(e.movementDirection().Value)) {
        e.ReplaceMovementDirection({0.0f, 0.0f});
        bad = true;
    }
    if (e.hasForce() && !finite(e.force().Value)) {
        e.ReplaceForce({0.0f, 0.0f});
        bad = true;
    }
    return bad;
}

} // namespace

MotionGuard::MotionGuard(ElementContext& elements, std::shared_ptr<spdlog::logger> logger)
    : _elements(elements),
      _moving(elements.getGroup(ElementMatcher::AnyOf({L::Position, L::Velocity, L::MovementDirection, L::Force}))),
      _placed(elements.getGroup(ElementMatcher::AllOf({L::Position}))),
      _speeding(elements.getGroup(ElementMatcher::AllOf({L::Velocity}))),
      _heading(elements.getGroup(ElementMatcher::AllOf({L::MovementDirection}))),
      _pushed(elements.getGroup(ElementMatcher::AllOf({L::Force}))),
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

bool MotionGuard::allFinite() {
    // A sum is finite only when every value in it is: an infinity or a NaN never adds up to a finite number. (Finite
    // values whose sum overflows only send the frame through the element by element check, which finds nothing.)
    float sum = 0.0f;
    const PositionComponent* positions = _elements.store<PositionComponent>(L::Position).data();
    for (const std::uint32_t slot : _placed.slots()) {
        const engine::Vector3 p = positions[slot].Value;
        sum += p.x + p.y + p.z;
    }
    const VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    for (const std::uint32_t slot : _speeding.slots())
        sum += speeds[slot].Value;
    const MovementDirectionComponent* headings =
        _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
    for (const std::uint32_t slot : _heading.slots())
        sum += headings[slot].Value.x + headings[slot].Value.y;
    const ForceComponent* forces = _elements.store<ForceComponent>(L::Force).data();
    for (const std::uint32_t slot : _pushed.slots())
        sum += forces[slot].Value.x + forces[slot].Value.y;
    return std::isfinite(sum);
}

int MotionGuard::Repair() {
    // Almost every frame everything is finite: one sum over each component's holders says so. Only when something
    // is not are the elements gone through one by one, in member order, to find and put back the bad ones.
    if (allFinite())
        return 0;
    int repaired = 0;
    // A replacement keeps its entity in this any-of group, so the member list stays as it is.
    const auto& members = _moving.rawMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (repair(*static_cast<ElementEntity*>(members[i])))
            ++repaired;
    }
    if (repaired > 0 && !_reported) {
        _reported = true;
        _logger->error("[Physics] {} element(s) moved beyond the float range; put back at the middle of the water "
                       "and at rest (later repairs are not logged)",
                       repaired);
    }
    return repaired;
}

} // namespace game
