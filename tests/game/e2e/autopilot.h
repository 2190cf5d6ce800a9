#pragma once
// A scripted joystick for end-to-end runs: each frame it steers the boat toward the nearest element on the water
// that an active rule asks for (full stick), or lets go when there is none.
#include "game/core/configuration/element_configuration.h"
#include "game/host/game_host.h"

#include <limits>
#include <optional>

namespace game_test {

inline std::optional<engine::Vector2> steerToNearestTarget(game::GameHost& host) {
    using namespace game;
    Contexts& contexts = host.contexts();
    GameEntity* level = host.levelEntity();
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition() || !level->hasActiveRules()) return std::nullopt;
    const engine::Vector3 from = boat->position().Value;
    float best = std::numeric_limits<float>::max();
    std::optional<engine::Vector2> direction;
    for (ElementEntity* e : contexts.element->getGroup(
             ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position(), ElementMatcher::InWater()}))) {
        bool wanted = false;
        for (const auto& rule : level->activeRules().Value)
            if (rule && rule->elementType == e->elementType().Value) wanted = true;
        if (!wanted) continue;
        const engine::Vector2 delta = (e->position().Value - from).xz();
        const float d = delta.sqrMagnitude();
        if (d < best && d > 1e-6f) {
            best = d;
            direction = delta.normalized();
        }
    }
    return direction;
}

} // namespace game_test
