/*
 * Keeps a pair of bounds and turns it into a value, either at a given fraction or drawn from the
 * caller's generator. The bounds are stored as given, without being put in order. Vector picks
 * draw each component on its own through the float pick, so a result lies anywhere in the box
 * between the two corners.
 */
#pragma once
// Ranges of tuning values with interpolation and random picks.
#include "engine/math/vector.h"

#include <random>

namespace game {

template <class T> struct MinMaxValue {
    T minValue{};
    T maxValue{};
    MinMaxValue() = default;
    MinMaxValue(T min, T max) : minValue(min), maxValue(max) {}
    [[nodiscard]] const T& MinValue() const { return minValue; }
    [[nodiscard]] const T& MaxValue() const { return maxValue; }
};

using MinMaxFloat = MinMaxValue<float>;
using MinMaxInt = MinMaxValue<int>;
using MinMaxVector2 = MinMaxValue<engine::Vector2>;
using MinMaxVector3 = MinMaxValue<engine::Vector3>;

namespace MinMaxUtills {

/// min + (max - min) * t; t is not clamped.
template <class T> T Lerp(const MinMaxValue<T>& range, float t) {
    // From 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 8. For int ranges the float result is
    // truncated on return: 0 to 5 at 0.5 gives 2.
    return range.minValue + (range.maxValue - range.minValue) * t;
}

inline float Random(const MinMaxFloat& range, std::mt19937& rng) {
    return range.minValue + (range.maxValue - range.minValue) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}
/// An integer from min to max, both included, as a float.
inline float Random(const MinMaxInt& range, std::mt19937& rng) {
    // The distribution requires minValue <= maxValue; reversed bounds are undefined behaviour
    // here.
    return static_cast<float>(std::uniform_int_distribution<int>(range.minValue, range.maxValue)(rng));
}
inline engine::Vector2 Random(const MinMaxVector2& range, std::mt19937& rng) {
    // x is drawn before y, so swapping these lines changes the vector a given seed produces.
    const float x = Random(MinMaxFloat(range.minValue.x, range.maxValue.x), rng);
    const float y = Random(MinMaxFloat(range.minValue.y, range.maxValue.y), rng);
    return {x, y};
}
inline engine::Vector3 Random(const MinMaxVector3& range, std::mt19937& rng) {
    const float x = Random(MinMaxFloat(range.minValue.x, range.maxValue.x), rng);
    const float y = Random(MinMaxFloat(range.minValue.y, range.maxValue.y), rng);
    const float z = Random(MinMaxFloat(range.minValue.z, range.maxValue.z), rng);
    return {x, y, z};
}

} // namespace MinMaxUtills
} // namespace game
