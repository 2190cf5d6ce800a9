#include "game/core/ecs/motion_guard.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float orZero(float value) { return std::isfinite(value) ? value : 0.0f; }

} // namespace

MotionGuard::MotionGuard(ElementContext& elements, std::shared_ptr<spdlog::logger> logger)
    : _moving(elements.getGroup(ElementMatcher::AnyOf({L::Position, L::Velocity, L::MovementDirection, L::Force}))),
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

int MotionGuard::Repair() {
    int repaired = 0;
    // Replacing a component keeps the entity in this any-of group, so the live range is safe.
    for (ElementEntity* e : _moving) {
        bool bad = false;
        if (e->hasPosition() && !finite(e->position().Value)) {
            const engine::Vector3 p = e->position().Value;
            e->ReplacePosition({orZero(p.x), orZero(p.y), orZero(p.z)});
            bad = true;
        }
        if (e->hasVelocity() && !std::isfinite(e->velocity().Value)) {
            e->ReplaceVelocity(0.0f);
            bad = true;
        }
        if (e->hasMovementDirection() && !finite(e->movementDirection().Value)) {
            e->ReplaceMovementDirection({0.0f, 0.0f});
            bad = true;
        }
        if (e->hasForce() && !finite(e->force().Value)) {
            e->ReplaceForce({0.0f, 0.0f});
            bad = true;
        }
        if (bad) ++repaired;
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
