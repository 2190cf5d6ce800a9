#include "game/core/ecs/motion_guard.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float orZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// Zero for a finite value, NaN for an infinite or NaN one; summed over many values it stays zero only when every
// one of them is finite.
float probe(float v) { return v * 0.0f; }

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
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

int MotionGuard::Repair() {
    int repaired = 0;
    // Everything is read straight from the stores by the members' slots; only an entity with a bad value goes
    // through the replacements (which keep it in this any-of group, so the member list stays as it is).
    const PositionComponent* positions = _elements.store<PositionComponent>(L::Position).data();
    const VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    const MovementDirectionComponent* headings =
        _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
    const ForceComponent* forces = _elements.store<ForceComponent>(L::Force).data();
    const auto& members = _moving.rawMembers();
    const auto& slots = _moving.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::uint32_t slot = slots[i];
        const engine::ecs::ComponentMask& has = members[i]->componentMask();
        float sum = 0.0f;
        if (has.test(L::Position)) {
            const engine::Vector3 p = positions[slot].Value;
            sum += probe(p.x) + probe(p.y) + probe(p.z);
        }
        if (has.test(L::Velocity))
            sum += probe(speeds[slot].Value);
        if (has.test(L::MovementDirection))
            sum += probe(headings[slot].Value.x) + probe(headings[slot].Value.y);
        if (has.test(L::Force))
            sum += probe(forces[slot].Value.x) + probe(forces[slot].Value.y);
        if (sum == 0.0f || !repair(*static_cast<ElementEntity*>(members[i])))
            continue;
        ++repaired;
        // Whoever heard the replacements may have added components elsewhere and so moved a store.
        positions = _elements.store<PositionComponent>(L::Position).data();
        speeds = _elements.store<VelocityComponent>(L::Velocity).data();
        headings = _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
        forces = _elements.store<ForceComponent>(L::Force).data();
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
