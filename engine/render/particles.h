#pragma once
// A simple particle emitter on the water plane: points with velocity, lifetime and a colour/size ramp, stepped on
// game time and drawn through a Camera2D.
#include "engine/math/vector.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine::render {

class Renderer;
class Camera2D;

/// How new particles start and how they age. Ranges are picked uniformly; angles are degrees on the X-Z plane,
/// 0 pointing along +Z and positive turning towards +X (like a node's rotationY).
struct ParticleSettings {
    float speedMin = 1.0f; ///< World units per second.
    float speedMax = 2.0f;
    float lifetimeMin = 0.5f; ///< Seconds.
    float lifetimeMax = 1.0f;
    float directionDeg = 0.0f; ///< Centre of the emission cone.
    float spreadDeg = 360.0f;  ///< Full width of the cone; 360 emits all around.
    float sizeStart = 0.2f;    ///< World units, lerped to sizeEnd over the lifetime.
    float sizeEnd = 0.0f;
    Color colorStart{255, 255, 255, 255}; ///< Lerped to colorEnd over the lifetime (alpha included).
    Color colorEnd{255, 255, 255, 0};
    Vector2 acceleration{};     ///< Constant (x, z) acceleration, e.g. drift.
    float drag = 0.0f;          ///< Fraction of velocity lost per second (0 = none).
    float ratePerSecond = 0.0f; ///< Continuous emission at position() while update() runs; 0 = bursts only.
};

/// One live particle. Positions and velocities are (x, z).
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Fixed-capacity pool: emitting beyond the capacity drops the extra particles; nothing allocates after
/// construction. Randomness comes from its own generator seeded at construction, so a seed replays exactly.
class ParticleEmitter {
public:
    ParticleEmitter(std::size_t capacity, ParticleSettings settings, std::uint32_t seed);

    /// Spawns up to `count` particles at `positionXZ`; returns how many fit.
    std::size_t emit(Vector2 positionXZ, std::size_t count);
    /// Advances every particle by `dt` seconds of game time, removes the expired ones, then emits continuously if
    /// a rate is set. A non-positive dt does nothing.
    void update(float dt);
    /// Draws each particle as a filled square (a circle once it is several pixels wide).
    void draw(Renderer& renderer, const Camera2D& camera) const;
    void clear() { count_ = 0; }

    /// Where continuous emission happens.
    void setPosition(Vector2 positionXZ) { position_ = positionXZ; }
    [[nodiscard]] Vector2 position() const { return position_; }
    [[nodiscard]] ParticleSettings& settings() { return settings_; }
    [[nodiscard]] const ParticleSettings& settings() const { return settings_; }
    [[nodiscard]] std::size_t aliveCount() const { return count_; }
    [[nodiscard]] std::size_t capacity() const { return pool_.size(); }
    [[nodiscard]] std::span<const Particle> particles() const { return {pool_.data(), count_}; }
    /// Colour and size of `p` at its current age.
    [[nodiscard]] Color colorOf(const Particle& p) const;
    [[nodiscard]] float sizeOf(const Particle& p) const;

private:
    float uniform(float lo, float hi);

    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    ParticleSettings settings_;
    std::mt19937 rng_;
    Vector2 position_{};
    float pendingEmission_ = 0.0f;
};

} // namespace engine::render
