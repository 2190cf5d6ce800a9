#pragma once
// A small float tween for the interface's own animations (rising numbers, fades, the rule strip's scale), stepped
// by the interface's per-frame update on game time.
#include <algorithm>
#include <cmath>

namespace game::tween {

/// Fast start, slow end (quadratic).
inline float OutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

/// Fast start, slow end (cubic).
inline float OutCubic(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

/// Slow start and end (cubic).
inline float InOutCubic(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
}

/// Straight progress.
inline float Linear(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

/// One value moving from `from` to `to` over `duration` seconds along `ease`. Plain data; no allocation.
struct FloatTween {
    bool active = false;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 1.0f;
    float elapsed = 0.0f;
    float (*ease)(float) = Linear;

    /// Starts (or restarts) the tween.
    void Start(float fromValue, float toValue, float seconds, float (*curve)(float)) {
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
        return from + (to - from) * ease(t);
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
