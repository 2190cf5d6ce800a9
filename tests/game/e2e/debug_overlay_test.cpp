// End-to-end in a software frame: F3 lays the simulation's shapes over the water (collision circles and headings,
// wall boxes and normals, spawn points) and F3 again takes them away.
#include "presented_run.h"

#include "game/core/camera/camera_holder_controller.h"
#include "game/core/camera/ecs_gizmos_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace game;

TEST(DebugOverlay, F3ShowsTheSimulationsShapesOverTheWaterAndHidesThemAgain) {
    game_test::PresentedRun run("debug_overlay", 1);
    GameHost& host = *run.host;
    host.start();
    ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 60));
    host.runFrames(30);

    // The pixels of one overlay colour, also where the start screen's shade darkens it: the same colour scaled.
    const auto pixelsOf = [&](engine::Color colour, engine::render::IntRect area) {
        run.draw();
        const int top = std::max({colour.r, colour.g, colour.b});
        return run.renderer.readPixels().count(area, [&](engine::Color c) {
            const int bright = std::max({c.r, c.g, c.b});
            if (bright < 64)
                return false;
            const auto near = [&](int got, int wanted) { return std::abs(got * top - wanted * bright) <= 3 * top; };
            return near(c.r, colour.r) && near(c.g, colour.g) && near(c.b, colour.b);
        });
    };
    const engine::render::IntRect screen{0, 0, GameHost::kViewportWidth, GameHost::kViewportHeight};
    // Around the boat, where its collision circle goes.
    ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    ASSERT_NE(boat, nullptr);
    const auto& camera = host.camera().GameCamera();
    const auto aroundTheBoat = [&] {
        const engine::Vector2 c = camera.worldToScreen(boat->position().Value);
        const int r = static_cast<int>(camera.worldToScreenLength(boat->collisionRadius().Value)) + 3;
        return engine::render::IntRect{static_cast<int>(c.x) - r, static_cast<int>(c.y) - r, 2 * r, 2 * r};
    };

    EXPECT_FALSE(host.gizmos().Shown());
    EXPECT_EQ(pixelsOf(ECSGIzmosDrawer::kCollisionColor, screen), 0) << "nothing of it before F3";
    EXPECT_EQ(pixelsOf(ECSGIzmosDrawer::kWallColor, screen), 0);

    run.press(engine::input::Key::F3);
    EXPECT_TRUE(host.gizmos().Shown());
    if (std::getenv("KEEP_SCREENSHOTS")) {
        run.draw();
        run.renderer.savePNG("debug_overlay.png");
    }
    EXPECT_GT(pixelsOf(ECSGIzmosDrawer::kCollisionColor, aroundTheBoat()), 0) << "the boat's collision circle";
    EXPECT_GT(pixelsOf(ECSGIzmosDrawer::kWallColor, screen), 0) << "the walls' boxes";
    EXPECT_GT(pixelsOf(ECSGIzmosDrawer::kNormalColor, screen), 0) << "the walls' normals";
    EXPECT_GT(pixelsOf(ECSGIzmosDrawer::kSpawnColor, screen), 0) << "the spawn points";

    run.press(engine::input::Key::F3);
    EXPECT_EQ(pixelsOf(ECSGIzmosDrawer::kCollisionColor, screen), 0) << "gone again";
}

} // namespace
