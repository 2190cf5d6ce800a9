// The game camera: following the boat with damping, staying inside the level's box, and its wave.
#include "game/core/camera/camera_holder_controller.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "game/core/elements/wall_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {
namespace {

using engine::Vector2;

// Checks the camera in layers: the two static clamping functions on tables of numbers, then the
// whole controller framing real walls, then following and the wave. Both clamping tables share
// this row type, while the box is fixed inside each test. World x and z become the view's x and y,
// so a Vector2 here holds x and z, and a box's y size plays no part in the expected values. The
// controller tests step Time before each Update, because the wave and the damping run on it.
struct ConfineCase {
    const char* name;
    Vector2 point;
    Vector2 visible;
    Vector2 expected;
};

// The box spans x -4 to 6 and z -10 to 6. A 4 by 6 view must keep its centre half its size away
// from each edge, so x may run from -2 to 4 and z from -7 to 3, and the point (9, 9) lands on (4,
// 3). The axes are handled apart: a view 12 wide cannot fit in 10, so x goes to the box's centre
// while z still follows the point.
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

// The reverse of confining: here the view is larger and the whole box must stay inside it, with
// the swing kept free on both sides. For a view 14 wide and a box 10 wide the spare half is 2,
// less 0.5 of swing leaves 1.5, so x may run from -0.5 to 2.5 around the centre 1. A view 11 wide
// leaves exactly nothing, which pins the centre.
TEST(CameraKeepInViewTest, TheBoxStaysInViewWithTheSwingOrTheViewCentresOnIt) {
    BoxVolume box;
    box.center = {1.0f, 0.0f, -2.0f};
    box.size = {10.0f, 15.0f, 16.0f};
    const ConfineCase cases[] = {
        {"room to spare: the point stays", {2.0f, -1.0f}, {14.0f, 22.0f}, {2.0f, -1.0f}},
        {"too far right and up", {9.0f, 9.0f}, {14.0f, 22.0f}, {2.5f, 0.5f}},
        {"too far left and down", {-9.0f, -20.0f}, {14.0f, 22.0f}, {-0.5f, -4.5f}},
        {"no room: the box's centre", {5.0f, 5.0f}, {11.0f, 17.0f}, {1.0f, -2.0f}},
        {"smaller than the box: its centre", {5.0f, 5.0f}, {4.0f, 6.0f}, {1.0f, -2.0f}},
    };
    const Vector2 swing{0.5f, 0.5f};
    for (const ConfineCase& c : cases) {
        const Vector2 got = CameraHolderController::KeepInView(c.point, c.visible, box, swing);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
    }
}

struct FramingCase {
    const char* name;
    int width;
    int height;
    float mapScale;
};
// GoogleTest finds this by its name and argument types and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const FramingCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraFramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(CameraFramingTest, TheWallsStayWhollyInViewWhereverTheBoatGoes) {
    const FramingCase c = GetParam();
    WallController walls;
    // The walls straddle the lines they are built on, so a thickness of 0.5 adds 0.25 on each
    // side: 10 by 16 becomes 10.5 by 16.5 at the outer faces.
    walls.BuildBox(-5.0f, 5.0f, -8.0f, 8.0f, 0.5f);
    walls.scale = {c.mapScale, c.mapScale, c.mapScale};
    const BoxVolume outer = walls.OuterBox();
    EXPECT_NEAR(outer.size.x, 10.5f * c.mapScale, 1e-4f) << "the walls' outer faces";
    EXPECT_NEAR(outer.size.z, 16.5f * c.mapScale, 1e-4f);
    // The level's camera box is deeper than the walls, so following alone would let them slide off the view.
    BoxVolume confiner;
    // At scale 1 this is 23.2 deep against 16.5 for the walls.
    confiner.size = {10.0f * c.mapScale, 15.0f, 16.0f * c.mapScale * 1.2f + 4.0f};
    CameraHolderController camera(c.width, c.height);
    // Without damping each Update puts the view at its final place, so every frame of the loop is
    // a fair sample.
    camera.SetDamping(0.0f);
    camera.SetConfiner(&confiner);
    camera.SetFramedWalls(&walls);
    engine::core::Node boat("Boat");
    camera.SetFollowTarget(&boat);
    engine::core::Time time;
    // Time is not reset between positions, so the wave runs on and meets each of them in a
    // different phase.
    for (const Vector2 at : {Vector2{0.0f, 0.0f}, Vector2{4.5f, 7.5f}, Vector2{-4.5f, -7.5f}, Vector2{0.0f, -8.0f}}) {
        boat.position = {at.x * c.mapScale, 0.0f, at.y * c.mapScale};
        for (int i = 0; i < 200; ++i) { // through the wave's highs and lows
            time.step();
            camera.Update(time);
            const engine::render::Camera2D& view = camera.GameCamera();
            // The rectangle is given by its centre and size, and the result is in pixels, which is
            // why the bounds below are the view's width and height with a hundredth of a pixel to
            // spare.
            const engine::render::Rect shown =
                view.worldRectToScreen({outer.center.x, outer.center.z}, {outer.size.x, outer.size.z});
            ASSERT_GE(shown.x, -0.01f) << at.x << "," << at.y;
            ASSERT_GE(shown.y, -0.01f) << at.x << "," << at.y;
            ASSERT_LE(shown.right(), c.width + 0.01f) << at.x << "," << at.y;
            ASSERT_LE(shown.bottom(), c.height + 0.01f) << at.x << "," << at.y;
        }
    }
    // Zoomed no further out than that: the walls, their margin and the wave's room fill the view along one side.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const engine::render::Camera2D& view = camera.GameCamera();
    const float margin = 2.0f * CameraHolderController::kWallMargin;
    const float wave = 2.0f * CameraWaveEffect::kDefaultHeight;
    // Which side limits the zoom depends on the view's shape. A 200 by 600 view is a third as wide
    // as it is tall, narrower than the walls, so its width decides; at 1280 by 600 the height
    // does. The wave moves the view along z, so only the height has room added for it.
    EXPECT_TRUE(near(view.visibleWorldHeight(), outer.size.z + margin + wave) ||
                near(view.visibleWorldWidth(), outer.size.x + margin));

    // No Update follows, so removing the walls has to restore the zoom at once, and the reference
    // taken above has to show it.
    camera.SetFramedWalls(nullptr);
    EXPECT_TRUE(near(view.visibleWorldHeight(), CameraHolderController::kDefaultWorldHeight) ||
                near(view.visibleWorldWidth(), CameraHolderController::kDefaultMinWorldWidth))
        << "the zoom it was made with";
}

INSTANTIATE_TEST_SUITE_P(Views, CameraFramingTest,
                         ::testing::Values(FramingCase{"tall", 255, 330, 1.0f}, FramingCase{"narrow", 200, 600, 1.0f},
                                           FramingCase{"wide", 1280, 600, 1.0f},
                                           FramingCase{"a larger map", 435, 500, 1.2f}),
                         [](const ::testing::TestParamInfo<FramingCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "a
                             // larger map" becomes "a_larger_map".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(CameraFollowTest, JumpsToANewTargetThenEasesAfterIt) {
    CameraHolderController camera(270, 480);
    // With the wave flat, the centre can be compared exactly with the boat's position.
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
    // The boat moved 2 units, so one step must cover more than nothing but less than half of the
    // gap.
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
    // Dropping the target leaves the view where it was, rather than sending it to the boat's new
    // place or back to the origin.
    EXPECT_NEAR(camera.GameCamera().centre().x, 4.0f, 1e-3f) << "no target, no following";
}

TEST(CameraWaveTest, BobsWithinItsHeightOnceEveryTwoPiSeconds) {
    CameraWaveEffect wave;
    wave.Start({0.0f, 3.0f, 0.0f});
    // Both start outside the wave's range, so the first sample replaces them.
    float low = 10.0f;
    float high = -10.0f;
    for (double t = 0.0; t < 2.0 * std::numbers::pi; t += 0.01) {
        const float y = wave.PositionAt(t).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // The default height swings 0.5 to either side of the start at 3. Samples 0.01 seconds apart
    // can miss a peak slightly, far less than the tolerance.
    EXPECT_NEAR(high, 3.5f, 1e-3f);
    EXPECT_NEAR(low, 2.5f, 1e-3f);
    EXPECT_NEAR(wave.PositionAt(2.0 * std::numbers::pi).y, wave.PositionAt(0.0).y, 1e-5f);
    EXPECT_FLOAT_EQ(wave.PositionAt(1.0).x, 0.0f);

    // In the camera the bob moves the view along the water, by game time.
    CameraHolderController camera(270, 480);
    engine::core::Time time;
    // Steps still happen, but game time gains nothing from them. The wave therefore stays at its
    // starting point, where its offset is zero.
    time.timeScale = 0.0;
    for (int i = 0; i < 60; ++i) {
        time.step();
        camera.Update(time);
    }
    EXPECT_FLOAT_EQ(camera.GameCamera().centre().y, 0.0f) << "game time stands, so does the wave";
}

} // namespace
} // namespace game
