#pragma once
// A small float tween for the interface's own animations (rising numbers, fades, the flying coins, the rule
// strip's scale), stepped by the interface's per-frame update on game time, with the engine's ease curves.
#include "engine/tween/ease.h"

#include <algorithm>

namespace game::tween {

using engine::tween::Ease;

/// One value moving from `from` to `to` over `duration` seconds along `ease`. Plain data; no allocation.
struct FloatTween {
    bool active = false;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 1.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;

    /// Starts (or restarts) the tween.
    void Start(float fromValue, float toValue, float seconds, Ease curve) {
        active = true;
        from = fromValue;
        to = toValue;
        duration = seconds;
        elapsed = 0.0f;
        ease = curve;
    }
    void Kill() { active = false; }
    /// The value now.
    [[nodiscard]] float Value() const {
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        return from + (to - from) * engine::tween::evaluate(ease, t);
    }
    /// Advances by `dt` seconds and writes the new value to `value`; returns true on the step that completes it.
    /// Does nothing (and returns false) while inactive.
    bool Step(float dt, float& value) {
        if (!active)
            return false;
        elapsed += std::max(dt, 0.0f);
        // Steps of 1/60 s do not add up to a duration exactly; a hair short counts as done.
        if (duration <= 0.0f || elapsed >= duration - 1e-4f) {
            value = to;
            active = false;
            return true;
        }
        value = Value();
        return false;
    }
};

} // namespace game::tween
