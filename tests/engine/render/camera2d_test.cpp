/*
 * Checks the mapping between world units and screen pixels, from the ground plane to the screen
 * and back. The scale is the viewport height divided by the visible world height, the centre lands
 * mid-viewport, and world Z runs against screen Y. Further tests change the viewport, its origin
 * or the minimum width on a live camera and check that scale and visible extents follow.
 */
#include "engine/render/camera2d.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::render::Camera2D;

struct CameraCase {
    int width;
    int height;
    float worldHeight;
    Vector2 centre;
    Vector3 world;
    Vector2 screen;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " centre " << c.centre.x << " " << c.centre.y << " world " << c.world.x << " "
        << c.world.y << " " << c.world.z;
}

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    const CameraCase& c = GetParam();
    const Camera2D cam(c.width, c.height, c.worldHeight, c.centre);
    const Vector2 s = cam.worldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // Height is lost on the way to the screen, so the trip back restores x and z and puts y at 0,
    // even for the case that starts at y 3.
    const Vector3 back = cam.screenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.z, c.world.z, 1e-4f);
    EXPECT_EQ(back.y, 0.0f); // always on the water plane
}

// Screen y is half the height minus (z - centre z) times the scale. For 540x960 showing 16 units
// the scale is 60, so z 4 with centre -4 gives 480 - 8 * 60 = 0, the top edge.
INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTrip,
                         ::testing::Values(
                             // The centre lands in the middle of the viewport whatever its height above the water.
                             CameraCase{800, 600, 10.0f, {0, 0}, {0, 3, 0}, {400, 300}},
                             // 60 px per unit: +X goes right, +Z goes up on screen.
                             CameraCase{800, 600, 10.0f, {0, 0}, {1, 0, 0}, {460, 300}},
                             CameraCase{800, 600, 10.0f, {0, 0}, {0, 0, 1}, {400, 240}},
                             CameraCase{800, 600, 10.0f, {0, 0}, {-2.5f, 0, -5}, {250, 600}},
                             // An off-origin centre shifts everything.
                             CameraCase{540, 960, 16.0f, {3, -4}, {3, 0, -4}, {270, 480}},
                             CameraCase{540, 960, 16.0f, {3, -4}, {4, 0, 4}, {330, 0}},
                             // Odd sizes keep the half-pixel centre.
                             CameraCase{101, 51, 5.0f, {0, 0}, {0, 0, 0}, {50.5f, 25.5f}}), test_names::Printed{});

TEST(Camera2D, ResizeKeepsVisibleHeightAndCentre) {
    Camera2D cam(800, 600, 10.0f, {2, 1});
    cam.setViewport(400, 1200);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 120.0f);
    EXPECT_FLOAT_EQ(cam.visibleWorldHeight(), 10.0f);
    EXPECT_FLOAT_EQ(cam.visibleWorldWidth(), 400.0f / 120.0f);
    const Vector2 mid = cam.worldToScreen(Vector2{2, 1});
    EXPECT_FLOAT_EQ(mid.x, 200.0f);
    EXPECT_FLOAT_EQ(mid.y, 600.0f);
    // The top edge of the screen is centre.z + half the visible height.
    EXPECT_NEAR(cam.screenToWorldXZ({200, 0}).y, 6.0f, 1e-5f);
}

// At 200 px wide the height rule would show just 200 / 50 = 4 units, so the scale falls to 200 / 8
// = 25 and the visible height grows to 500 / 25 = 20.
TEST(Camera2D, MinimumWidthZoomsOutOnNarrowViewports) {
    Camera2D cam(1000, 500, 10.0f);
    cam.setMinWorldWidth(8.0f);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 50.0f); // wide enough: the height rules
    cam.setViewport(200, 500);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 25.0f); // too narrow: 8 units must fit in 200 px
    EXPECT_FLOAT_EQ(cam.visibleWorldWidth(), 8.0f);
    EXPECT_GT(cam.visibleWorldHeight(), 10.0f);
}

TEST(Camera2D, AViewportBelowABandOfTheScreenMovesTheViewWithIt) {
    Camera2D cam(540, 700, 14.0f, {1, 2});
    cam.setViewportOrigin({0, 260});
    EXPECT_EQ(cam.viewportRect().y, 260.0f);
    const Vector2 centre = cam.worldToScreen(Vector2{1, 2});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 260.0f + 350.0f, 1e-3f) << "the middle of the viewport, not of the screen";
    const Vector2 back = cam.screenToWorldXZ(cam.worldToScreen(Vector2{-3, 7}));
    EXPECT_NEAR(back.x, -3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 7.0f, 1e-4f);
    EXPECT_NEAR(cam.pixelsPerUnit(), 50.0f, 1e-4f) << "the scale follows the viewport's own size";
}

TEST(Camera2D, WorldRectAndVisibility) {
    const Camera2D cam(100, 100, 10.0f);
    // The arguments are a centre and a size, not two corners: x covers 0 to 2 and z covers -1 to
    // 3. At 10 px per unit around pixel 50 that is 50 to 70 across and 20 to 60 down.
    const auto r = cam.worldRectToScreen({1, 1}, {2, 4});
    EXPECT_FLOAT_EQ(r.x, 50.0f);
    EXPECT_FLOAT_EQ(r.y, 20.0f);
    EXPECT_FLOAT_EQ(r.w, 20.0f);
    EXPECT_FLOAT_EQ(r.h, 40.0f);
    // The view reaches 5 units from its centre; a margin of 1 extends that to 6, which takes in
    // 5.5.
    EXPECT_TRUE(cam.isVisible({4.9f, -4.9f}));
    EXPECT_FALSE(cam.isVisible({5.5f, 0}));
    EXPECT_TRUE(cam.isVisible({5.5f, 0}, 1.0f));
}

// Zero or negative sizes must not end in a division by zero, so the scale has to stay above 0.
TEST(Camera2D, DegenerateSizesStayFinite) {
    Camera2D cam(0, -5, 0.0f);
    const Vector2 s = cam.worldToScreen(Vector2{1, 1});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_GT(cam.pixelsPerUnit(), 0.0f);
}

} // namespace
