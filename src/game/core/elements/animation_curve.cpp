/*
 * Sorts the keys once at construction, so that Evaluate can find the surrounding segment by binary
 * search and interpolate along it.
 */
#include "game/core/elements/animation_curve.h"

#include <algorithm>

namespace game {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    // The two checks above leave a time strictly inside the curve, so next is neither begin nor
    // end. With keys (0, 0) and (2, 10), time 0.5 gives u = 0.25 and the value 2.5.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

} // namespace game
