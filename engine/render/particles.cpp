/*
 * Simulates particles in a pool whose size is fixed at construction, with the live ones packed
 * into the first count_ slots. Emitting fills the slots after them, and update ages, moves and
 * removes particles before adding new ones at the configured rate. Drawing derives colour and size
 * from each particle's age as a share of its lifetime, so neither is stored.
 */
#include "engine/render/particles.h"

#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

namespace {

unsigned char lerpByte(unsigned char a, unsigned char b, float t) {
    return static_cast<unsigned char>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

} // namespace

ParticleEmitter::ParticleEmitter(std::size_t capacity, ParticleSettings settings, std::uint32_t seed)
    : pool_(capacity), settings_(settings), rng_(seed) {}

float ParticleEmitter::uniform(float lo, float hi) {
    // Equal or reversed bounds give lo without advancing the generator; the distribution itself
    // requires lo <= hi.
    if (hi <= lo)
        return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

std::size_t ParticleEmitter::emit(Vector2 positionXZ, std::size_t count) {
    // Only free slots are filled: with 100 slots and 95 live, a request for 10 emits 5 and returns
    // 5.
    const std::size_t n = std::min(count, pool_.size() - count_);
    const float half = std::clamp(settings_.spreadDeg, 0.0f, 360.0f) * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        const float angle = (settings_.directionDeg + uniform(-half, half)) * std::numbers::pi_v<float> / 180.0f;
        const float speed = uniform(settings_.speedMin, settings_.speedMax);
        Particle& p = pool_[count_++];
        p.position = positionXZ;
        p.velocity = Vector2{std::sin(angle), std::cos(angle)} * speed; // 0 deg = +Z, turning towards +X
        p.age = 0.0f;
        // The floor keeps the lifetime above zero, since colorOf and sizeOf divide by it.
        p.lifetime = std::max(uniform(settings_.lifetimeMin, settings_.lifetimeMax), 1e-4f);
    }
    return n;
}

void ParticleEmitter::update(float dt) {
    // Written as a negation so that a NaN dt is rejected along with zero and negative ones.
    if (!(dt > 0.0f))
        return;
    // Without the floor at 0, a drag * dt above 1 would reverse the velocity instead of stopping
    // it.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (std::size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The particle moved into slot i has not been updated yet, so i stays put and the next
            // pass handles it.
            p = pool_[--count_]; // swap-remove; order does not matter
            continue;
        }
        p.velocity = (p.velocity + settings_.acceleration * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (settings_.ratePerSecond > 0.0f) {
        // The fraction carries over between frames: 30 per second at dt 0.05 adds 1.5, so one
        // particle is emitted, then two. Whole particles that find no free slot are dropped, not
        // owed.
        pendingEmission_ += settings_.ratePerSecond * dt;
        const auto whole = static_cast<std::size_t>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(whole);
        emit(position_, whole);
    }
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color a = settings_.colorStart;
    const Color b = settings_.colorEnd;
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t), lerpByte(a.a, b.a, t)};
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t;
}

void ParticleEmitter::draw(Renderer& renderer, const Camera2D& camera) const {
    for (const Particle& p : particles()) {
        // At least one pixel wide, so distant or shrinking particles do not vanish before they
        // expire.
        const float px = std::max(camera.worldToScreenLength(sizeOf(p)), 1.0f);
        const Vector2 s = camera.worldToScreen(p.position);
        if (px >= 4.0f)
            renderer.fillCircle(s, px * 0.5f, colorOf(p));
        else
            renderer.fillRect(Rect::centered(s, {px, px}), colorOf(p));
    }
}

} // namespace engine::render
