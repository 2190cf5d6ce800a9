// End-to-end: a popup takes every pointer below it, and Esc closes the top popup or opens the pause popup.
#include "presented_run.h"

#include "game/core/game/game_stat_service.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using game_test::PresentedRun;

// Checks who gets a tap or an Esc press while popups come and go over a running level. The first
// test remembers where the pause button lies during play, loses on purpose, taps that same point
// through the lose popup and then restarts with Esc. The second presses Esc twice, to open the
// pause popup and to close it, and follows the level's pause flag and tick counter.
engine::Vector2 pauseButtonCentre(PresentedRun& run) {
    engine::ui::Canvas& canvas = run.host->popupLayer().canvas();
    canvas.updateLayout();
    const engine::ui::UiNode* button = canvas.root().find("PauseButton");
    // With no such button the point lies outside the screen, so the hit test in the test below
    // stops the run early.
    return button ? button->rect().center() : engine::Vector2{-1.0f, -1.0f};
}

TEST(PopupInput, ThePauseButtonUnderTheLosePopupDoesNotFireAndTheRestartedLevelRunsOn) {
    PresentedRun run("lose_blocks", 1, GameHost::kViewportWidth, GameHost::kViewportHeight, 5);
    GameHost& host = *run.host;
    host.projectContainer().resolve<GameStatService>()->SetCurrentHP(2);
    bool careless = true; // until the loss; then the player follows the rules
    host.setInputScript([&](long long) {
        // While careless is true this picks the animals that are not wanted; once it is false it
        // picks the wanted ones.
        return game_test::steerToNearest(host, [&](ElementType, bool wanted) { return careless != wanted; });
    });
    host.start();
    ASSERT_TRUE(run.playUntil(60 * 10, [&] { return host.levelEntity() != nullptr; })) << "the level starts";
    run.play(2);
    const engine::Vector2 pauseButton = pauseButtonCentre(run);
    // Shows that the point does reach something during play; otherwise the later tap would prove
    // nothing.
    ASSERT_TRUE(host.popupLayer().canvas().hitTest(pauseButton)) << "the pause button is on screen while playing";

    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::LOSE_POPUP); })) << "the boat broke";
    careless = false;
    run.play(30);
    run.tap(pauseButton);
    run.play(2);
    // A popup asked for under another one could wait in the queue unseen, so looking only at what
    // is showing would miss it.
    EXPECT_FALSE(host.popupLayer().popups().IsAnyInQueue()) << "no pause popup waits behind the lose popup";
    EXPECT_FALSE(run.showing(PopupType::PAUSE_POPUP));

    // The continue button appears after its delay and fade; Esc presses it and the level starts again.
    ASSERT_TRUE(run.playUntil(60 * 5, [&] {
        // Pressing has to stop once the popup is gone, as one more Esc would pause the restarted
        // level.
        run.press(engine::input::Key::Escape);
        return !run.showing(PopupType::LOSE_POPUP);
    })) << "Esc restarts the level from the lose popup";
    // Leaves two seconds' worth of frames, at 60 a second, for a late popup to turn up.
    run.play(120);
    EXPECT_FALSE(host.levelEntity()->isLoseCondition());
    EXPECT_FALSE(host.popupLayer().popups().IsAnyPopupActive()) << "nothing pops up over the restarted level";
    EXPECT_FALSE(host.levelEntity()->isPause());
}

TEST(PopupInput, EscOpensThePausePopupAndClosesItAgain) {
    PresentedRun run("esc_pause", 1);
    GameHost& host = *run.host;
    host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
    host.start();
    run.play(90);
    GameEntity* level = host.levelEntity();
    ASSERT_NE(level, nullptr);

    run.press(engine::input::Key::Escape);
    run.play(30);
    ASSERT_TRUE(run.showing(PopupType::PAUSE_POPUP));
    EXPECT_TRUE(level->isPause());
    // The tick is copied during the pause, so a higher value after closing shows that the level is
    // counting again.
    const auto pausedAt = level->tick().Value;

    run.press(engine::input::Key::Escape);
    run.play(60);
    EXPECT_FALSE(run.showing(PopupType::PAUSE_POPUP));
    EXPECT_FALSE(level->isPause());
    EXPECT_GT(level->tick().Value, pausedAt) << "the level runs on";
}

} // namespace
