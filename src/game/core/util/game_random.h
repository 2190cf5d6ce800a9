#pragma once
// The run's one random generator (seeded from --seed), handed to whatever draws random numbers, so that the same
// seed and inputs give the same level run.
#include "engine/math/vector.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace game {

class GameRandom {
public:
    explicit GameRandom(std::uint32_t seed = 1) : m_engine(seed) {}

    [[nodiscard]] std::mt19937& engine() { return m_engine; }
    /// A float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(m_engine);
    }
    /// A float in [0, 1]; takes exactly one number from the generator.
    float Value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(m_engine); }
    /// Moves the generator on as `count` calls of Value would, for draws whose results nobody reads.
    void SkipValues(std::size_t count) { m_engine.discard(count); }
    /// A point inside the unit circle, uniformly.
    engine::Vector2 InsideUnitCircle() {
        const float angle = Range(0.0f, 6.2831853f);
        const float r = std::sqrt(Value());
        return {r * std::cos(angle), r * std::sin(angle)};
    }
    void reseed(std::uint32_t seed) { m_engine.seed(seed); }

private:
    std::mt19937 m_engine;
};

} // namespace game
