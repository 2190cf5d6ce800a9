#pragma once
// Scripted joysticks for end-to-end runs: each frame steer the boat toward the nearest element on the water that
// a predicate picks (full stick), or let go when there is none.
#include "game/core/configuration/element_configuration.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/host/game_host.h"

#include <functional>
#include <limits>
#include <optional>

namespace game_test {

/// picks(type, wantedByActiveRule) decides which elements the boat goes for.
using TargetPicker = std::function<bool(game::ElementType, bool wantedByActiveRule)>;

inline std::optional<engine::Vector2> steerToNearest(game::GameHost& host, const TargetPicker& picks) {
    using namespace game;
    Contexts& contexts = host.contexts();
    GameEntity* level = host.levelEntity();
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition()) return std::nullopt;
    const engine::Vector3 from = boat->position().Value;
    float best = std::numeric_limits<float>::max();
    std::optional<engine::Vector2> direction;
    for (ElementEntity* e : contexts.element->getGroup(
             ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position(), ElementMatcher::InWater()}))) {
        bool wanted = false;
        if (level->hasActiveRules())
            for (const auto& rule : level->activeRules().Value)
                if (rule && rule->elementType == e->elementType().Value) wanted = true;
        if (!picks(e->elementType().Value, wanted)) continue;
        const engine::Vector2 delta = (e->position().Value - from).xz();
        const float d = delta.sqrMagnitude();
        if (d < best && d > 1e-6f) {
            best = d;
            direction = delta.normalized();
        }
    }
    // The hand of a start screen or a hint waits for a new touch: the player lifts a finger still held from before,
    // and touches, without steering when there is nothing to sail to yet.
    if (host.gameUI() && host.gameUI()->Hand().ActiveInHierarchy()) {
        if (host.scriptedPointers().isDown(engine::input::kMousePointer)) return std::nullopt;
        if (!direction) return engine::Vector2{};
    }
    return direction;
}

/// Steps until `done` or the frame budget runs out; true when `done` was reached.
template <class Fn> bool playUntil(game::GameHost& host, int frames, Fn&& done) {
    for (int f = 0; f < frames; ++f) {
        host.runFrames(1);
        if (done()) return true;
    }
    return false;
}

/// The player who follows the rules.
inline std::optional<engine::Vector2> steerToNearestTarget(game::GameHost& host) {
    return steerToNearest(host, [](game::ElementType, bool wanted) { return wanted; });
}

} // namespace game_test
