#pragma once
// A curve of keys (time, value) with straight segments between them, held flat before the first key and after
// the last one.
#include <utility>
#include <vector>

namespace game {

class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);
    /// The straight line through (t0, v0) and (t1, v1), flat outside [t0, t1].
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }

    /// The value at `time`; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

} // namespace game
