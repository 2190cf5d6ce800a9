// End-to-end: a finger that goes down and moves before the next frame (a quick touch, a fast mouse) steers the
// boat at once and keeps steering it while it rests, on the start screen and in play alike.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"
#include "windowed_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace game;
using game_test::boatOf;

struct QuickTouch {
    const char* name;
    engine::Vector2 stick; // held still from the frame the finger goes down
};

void PrintTo(const QuickTouch& c, std::ostream* os) {
    *os << c.name;
}

class QuickTouchSteers : public ::testing::TestWithParam<QuickTouch> {};

TEST_P(QuickTouchSteers, OnTheStartScreenAndAgainAfterTheFingerWasLifted) {
    const QuickTouch& c = GetParam();
    game_test::SavedRun run(std::string("quick_touch_") + c.name);
    GameHost host(run.options(1));
    std::optional<engine::Vector2> finger; // what the script plays this frame
    host.setInputScript([&](long long) { return finger; });
    host.start();
    ASSERT_TRUE(game_test::playUntil(host, 300, [&] { return game::handWaitsForATouch(host); }))
        << "the level's start screen is up";
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);

    // Down and moved in one frame, then held where it is: no further drag arrives.
    const auto pressAndHold = [&](engine::Vector2 stick) {
        finger = stick;
        host.runFrames(30);
        return boat->movementDirection().Value;
    };
    const auto sailed = [&](engine::Vector3 from, engine::Vector2 stick) {
        return engine::Vector2::dot((boat->position().Value - from).xz(), stick.normalized());
    };
    const engine::Vector3 before = boat->position().Value;
    const engine::Vector2 first = pressAndHold(c.stick);
    EXPECT_GT(engine::Vector2::dot(first, c.stick), 0.0f) << "steered the way the finger went: " << first;
    EXPECT_GT(sailed(before, c.stick), 0.25f) << "and sailed there";

    finger.reset();
    host.runFrames(30);
    const engine::Vector2 opposite{-c.stick.x, -c.stick.y};
    const engine::Vector3 lifted = boat->position().Value;
    const engine::Vector2 again = pressAndHold(opposite);
    EXPECT_GT(engine::Vector2::dot(again, opposite), 0.0f) << "a new quick touch in play steers too: " << again;
    EXPECT_GT(sailed(lifted, opposite), 0.25f);
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Directions, QuickTouchSteers,
                         ::testing::Values(QuickTouch{"Right", {1.0f, 0.0f}}, QuickTouch{"Up", {0.0f, 1.0f}},
                                           QuickTouch{"DownLeftHalfway", {-0.35f, -0.35f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickTouch, AMouseThatPressesAndMovesBetweenTwoFramesSteersTheBoat) {
    game_test::WindowedRun run("quick_mouse");
    GameHost& host = *run.host;
    ASSERT_TRUE(run.startLevel());
    ASSERT_TRUE(host.runUntil([&] { return game::handWaitsForATouch(host); }, 300)) << "the start screen is up";
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);
    const engine::Vector3 before = boat->position().Value;
    // The desktop's events as SDL queues them: the button goes down and the mouse moves right before a frame.
    run.mouseDown(0.5f, 0.6f);
    run.mouseMove(0.8f, 0.6f);
    host.runFrames(30);
    EXPECT_GT(boat->movementDirection().Value.x, 0.5f) << "steered right: " << boat->movementDirection().Value;
    EXPECT_GT(boat->position().Value.x - before.x, 0.25f) << "and sailed there";
}

} // namespace
