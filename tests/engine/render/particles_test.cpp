/*
 * Checks a particle emitter that advances on the time handed to update(), stops emitting at a
 * fixed capacity and draws through a camera. All tests but the replay one start from fixed
 * settings, so that positions, colours and counts can be worked out by hand.
 */
#include "engine/render/particles.h"

#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;
using engine::Vector2;
using engine::render::ParticleEmitter;
using engine::render::ParticleSettings;

// Equal minimum and maximum values and a zero spread take the randomness out of speed, lifetime
// and direction.
ParticleSettings fixedSettings() {
    ParticleSettings s;
    s.speedMin = s.speedMax = 2.0f;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.directionDeg = 90.0f; // towards +X
    s.spreadDeg = 0.0f;
    s.colorStart = {255, 0, 0, 255};
    s.colorEnd = {0, 0, 255, 0};
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.0f;
    return s;
}

TEST(ParticleEmitter, MovesAgesAndExpiresOnGameTime) {
    ParticleEmitter e(8, fixedSettings(), 1);
    EXPECT_EQ(e.emit({1, 1}, 3), 3u);
    e.update(0.5f);
    ASSERT_EQ(e.aliveCount(), 3u);
    for (const auto& p : e.particles()) {
        EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 1.0f, 1e-4f);
    }
    // At age 0.5 of 1 s the values are halfway: red and alpha fall from 255 to about 128, and size
    // falls from 1 to 0.5.
    const Color mid = e.colorOf(e.particles()[0]);
    EXPECT_NEAR(mid.r, 128, 1);
    EXPECT_NEAR(mid.a, 128, 1);
    EXPECT_NEAR(e.sizeOf(e.particles()[0]), 0.5f, 1e-5f);
    e.update(0.0f); // no time, no change
    e.update(-1.0f);
    EXPECT_EQ(e.aliveCount(), 3u);
    // Brings the age to exactly 1 s, which already counts as expired.
    e.update(0.5f);
    EXPECT_EQ(e.aliveCount(), 0u);
}

TEST(ParticleEmitter, CapacityCapsEmission) {
    ParticleEmitter e(4, fixedSettings(), 1);
    EXPECT_EQ(e.emit({}, 3), 3u);
    EXPECT_EQ(e.emit({}, 3), 1u);
    EXPECT_EQ(e.aliveCount(), 4u);
}

TEST(ParticleEmitter, ContinuousRateCarriesFractions) {
    auto s = fixedSettings();
    s.ratePerSecond = 30.0f;
    // Outlasts the one second simulated here, so nothing expires and the alive count equals the
    // number emitted: 60 steps of half a particle give 30.
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    ParticleEmitter e(100, s, 1);
    for (int i = 0; i < 60; ++i)
        e.update(1.0f / 60.0f); // half a particle per step
    EXPECT_NEAR(static_cast<double>(e.aliveCount()), 30.0, 1.0);
}

TEST(ParticleEmitter, SameSeedReplaysRandomParticles) {
    ParticleSettings s; // random speeds, lifetimes and directions
    ParticleEmitter a(16, s, 42);
    ParticleEmitter b(16, s, 42);
    ParticleEmitter c(16, s, 43);
    a.emit({}, 16);
    b.emit({}, 16);
    c.emit({}, 16);
    // One differing velocity is enough, as two seeds may agree on a single particle.
    bool anyDifferent = false;
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
        EXPECT_EQ(a.particles()[i].lifetime, b.particles()[i].lifetime);
        anyDifferent = anyDifferent || a.particles()[i].velocity != c.particles()[i].velocity;
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(ParticleEmitter, DrawsWhereTheCameraPutsIt) {
    auto r = engine::render::Renderer::createSoftware(40, 40);
    r.clear({0, 0, 0, 255});
    const engine::render::Camera2D cam(40, 40, 10.0f); // 4 px per unit
    auto s = fixedSettings();
    s.colorEnd = s.colorStart;
    s.sizeEnd = s.sizeStart;
    ParticleEmitter e(1, s, 1);
    e.emit({2.5f, 2.5f}, 1);
    e.draw(r, cam);
    const auto px = r.readPixels();
    // The centre of the view is pixel (20, 20), and 2.5 units at 4 px are 10 px to the right and
    // up, hence (30, 10).
    EXPECT_EQ(px.at(30, 10), (Color{255, 0, 0, 255}));
    EXPECT_EQ(px.at(20, 20), (Color{0, 0, 0, 255}));
}

} // namespace
