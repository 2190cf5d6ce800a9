// The desktop program's windowed run: the frame rate, vertical sync and keeping the screen awake follow what the
// application's bootstrap asks for once it has run; a level that holds is drawn at half the rate; a minimised or
// hidden window draws nothing, the game waits and the mix holds until the player is back.
#include "windowed_run.h"

#include "game/audio/sounds_manager.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"

#include "param_names.h"
#include <gtest/gtest.h>

namespace {

using game_test::WindowedRun;

// Follows the settings through three stages: set by hand before the bootstrap, set by the
// bootstrap once a level plays, and changed again when the window loses and regains the focus.
TEST(DesktopLoop, TheBootstrapsFrameRateVerticalSyncAndKeepingAwakeTakeEffectOnceItHasRun) {
    WindowedRun run("bootstrap");
    engine::core::Application& application = run.host->application();
    ASSERT_TRUE(run.renderer->vSync()) << "the window opens with vertical sync until the game says otherwise";
    // Deliberately unlike the 60 expected later, so each of the two checks can only pass if the
    // loop took over a new value.
    application.setTargetFrameRate(20);
    // The loop adopts the application's settings while it runs a frame, so each change is followed
    // by one before it is checked.
    run.frames(1);
    EXPECT_EQ(run.loop->Pacer().rateHz(), 20) << "the loop follows the application's frame rate";
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "no level plays yet";

    ASSERT_TRUE(run.playLevel());
    run.frames(1);
    EXPECT_EQ(run.loop->Pacer().rateHz(), 60) << "the bootstrap asks for 60 frames a second";
    EXPECT_FALSE(run.renderer->vSync()) << "and for no vertical sync";
    EXPECT_TRUE(run.loop->KeepsScreenAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "a level plays: the screen stays awake";

    run.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    run.frames(1);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the player is away";
    run.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run.frames(1);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "and back";
}

TEST(DesktopLoop, ALevelThatHoldsIsDrawnAtHalfTheRate) {
    WindowedRun run("held");
    ASSERT_TRUE(run.startLevel());
    // This advances the host alone, not the window's loop. The loop frame after it is what lets
    // the pacer notice that the level holds.
    ASSERT_TRUE(run.host->runUntil([&] { return run.host->levelEntity()->isPause(); }, 120))
        << "the level's start screen waits for the first touch";
    run.frames(1);
    EXPECT_EQ(run.loop->Pacer().rateHz(), 30);

    // A press followed by a small drag is the touch that ends the start screen.
    run.mouseDown(0.5f, 0.6f);
    run.mouseMove(0.55f, 0.6f);
    ASSERT_TRUE(run.host->runUntil([&] { return !run.host->levelEntity()->isPause(); }, 120));
    run.frames(1);
    EXPECT_EQ(run.loop->Pacer().rateHz(), 60) << "in play";

    run.mouseUp(0.55f, 0.6f);
    run.key(SDLK_ESCAPE);
    run.frames(3);
    ASSERT_NE(run.host->popupLayer().popups().GetShowedPopupByType(game::PopupType::PAUSE_POPUP), nullptr);
    EXPECT_EQ(run.loop->Pacer().rateHz(), 30) << "under the pause popup";
}

// A window event that takes the player away, paired with the one that brings them back.
struct AwayCase {
    const char* name;
    SDL_WindowEventID away;
    SDL_WindowEventID back;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopLoopAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(DesktopLoopAway, DrawsNothingAndHoldsTheGameAndItsSoundUntilTheWindowShowsAgain) {
    // Prints the case through its `PrintTo`, so each case runs under its own name.
    WindowedRun run(::testing::PrintToString(GetParam()));
    ASSERT_TRUE(run.playLevel());
    run.frames(2);

    run.windowEvent(GetParam().away);
    // Checked with no frame in between: the pause and the held sound take effect with the event
    // itself.
    EXPECT_TRUE(run.host->application().isPaused());
    EXPECT_TRUE(run.host->sounds().Audio().isHeld());
    // Two separate counts, one for drawn frames and one for game steps, since either could go on
    // without the other.
    const auto presented = run.loop->PresentedFrames();
    const auto steps = run.host->loop().time().frameCount;
    run.frames(5);
    EXPECT_EQ(run.loop->PresentedFrames(), presented) << "nothing is drawn";
    EXPECT_EQ(run.host->loop().time().frameCount, steps) << "the game waits";

    run.windowEvent(GetParam().back);
    EXPECT_FALSE(run.host->application().isPaused());
    EXPECT_FALSE(run.host->sounds().Audio().isHeld());
    run.frames(3);
    // Each loop frame draws exactly once again, while the game's steps only need to have moved on.
    EXPECT_EQ(run.loop->PresentedFrames(), presented + 3);
    EXPECT_GT(run.host->loop().time().frameCount, steps);
}

INSTANTIATE_TEST_SUITE_P(Window, DesktopLoopAway,
                         ::testing::Values(AwayCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                           AwayCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}),
                         test_names::Printed{});

} // namespace
