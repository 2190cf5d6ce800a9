// The game camera: following the boat with damping, staying inside the level's box, and its wave.
#include "game/core/camera/camera_holder_controller.h"

#include "engine/core/node.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace game {
namespace {

using engine::Vector2;

struct ConfineCase {
    const char* name;
    Vector2 point;
    Vector2 visible;
    Vector2 expected;
};

TEST(CameraConfineTest, ViewStaysInsideTheBoxOrCentresOnItWhenLarger) {
    BoxVolume box;
    box.center = {1.0f, 0.0f, -2.0f};
    box.size = {10.0f, 15.0f, 16.0f};
    const ConfineCase cases[] = {
        {"inside", {2.0f, -1.0f}, {4.0f, 6.0f}, {2.0f, -1.0f}},
        {"past the right and top", {9.0f, 9.0f}, {4.0f, 6.0f}, {4.0f, 3.0f}},
        {"past the left and bottom", {-9.0f, -20.0f}, {4.0f, 6.0f}, {-2.0f, -7.0f}},
        {"wider than the box", {5.0f, 0.0f}, {12.0f, 6.0f}, {1.0f, 0.0f}},
        {"taller than the box", {0.0f, 5.0f}, {4.0f, 20.0f}, {0.0f, -2.0f}},
    };
    for (const ConfineCase& c : cases) {
        const Vector2 got = CameraHolderController::Confine(c.point, c.visible, box);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
    }
}

TEST(CameraFollowTest, JumpsToANewTargetThenEasesAfterIt) {
    CameraHolderController camera(270, 480);
    camera.Wave().height = 0.0f;
    engine::core::Node boat("Boat");
    boat.position = {2.0f, 0.0f, 3.0f};
    engine::core::Time time;
    camera.SetFollowTarget(&boat);
    time.step();
    camera.Update(time);
    EXPECT_EQ(camera.GameCamera().centre(), (Vector2{2.0f, 3.0f})) << "the first frame frames the boat";

    boat.position = {4.0f, 0.0f, 3.0f};
    time.step();
    camera.Update(time);
    const float after = camera.GameCamera().centre().x;
    EXPECT_GT(after, 2.0f);
    EXPECT_LT(after, 3.0f) << "damped, not rigid";
    for (int i = 0; i < 120; ++i) {
        time.step();
        camera.Update(time);
    }
    EXPECT_NEAR(camera.GameCamera().centre().x, 4.0f, 1e-3f);

    camera.SetFollowTarget(nullptr);
    boat.position = {-4.0f, 0.0f, 0.0f};
    time.step();
    camera.Update(time);
    EXPECT_NEAR(camera.GameCamera().centre().x, 4.0f, 1e-3f) << "no target, no following";
}

TEST(CameraWaveTest, BobsWithinItsHeightOnceEveryTwoPiSeconds) {
    CameraWaveEffect wave;
    wave.Start({0.0f, 3.0f, 0.0f});
    float low = 10.0f;
    float high = -10.0f;
    for (double t = 0.0; t < 2.0 * std::numbers::pi; t += 0.01) {
        const float y = wave.PositionAt(t).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high, 3.5f, 1e-3f);
    EXPECT_NEAR(low, 2.5f, 1e-3f);
    EXPECT_NEAR(wave.PositionAt(2.0 * std::numbers::pi).y, wave.PositionAt(0.0).y, 1e-5f);
    EXPECT_FLOAT_EQ(wave.PositionAt(1.0).x, 0.0f);

    // In the camera the bob moves the view along the water, by game time.
    CameraHolderController camera(270, 480);
    engine::core::Time time;
    time.timeScale = 0.0;
    for (int i = 0; i < 60; ++i) {
        time.step();
        camera.Update(time);
    }
    EXPECT_FLOAT_EQ(camera.GameCamera().centre().y, 0.0f) << "game time stands, so does the wave";
}

} // namespace
} // namespace game
