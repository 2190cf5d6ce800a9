#pragma once
// Ease curves used by the view animations: t runs from 0 to 1 over an animation, the result is its progress.
#include <algorithm>
#include <cmath>

namespace game::ease {

/// Exactly std::fmod(elapsed, period), with the cases a looping animation meets every frame (elapsed within its
/// first two periods) worked out by a comparison and one exact subtraction.
inline float Wrap(float elapsed, float period) {
    if (elapsed >= 0.0f && elapsed < period)
        return elapsed;
    if (elapsed >= period && elapsed < 2.0f * period)
        return elapsed - period; // exact: elapsed lies between period and twice period
    return std::fmod(elapsed, period);
}

/// Straight progress.
inline float Linear(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// Slow start and end along a half sine wave.
inline float InOutSine(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return -(std::cos(3.14159265f * t) - 1.0f) * 0.5f;
}

/// Pulls back a little before it starts and overshoots a little before it settles.
inline float InOutBack(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
}

} // namespace game::ease
