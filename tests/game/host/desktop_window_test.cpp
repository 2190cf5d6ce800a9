// The desktop window: fitted to the screen at the game's portrait shape (placed again when a window manager frames
// it late), never smaller than the interface is laid out for, fullscreen on F11 and back, its place kept for the
// next start, and focus and minimising as the application's pause that holds the level.
#include "game/host/desktop_window.h"

#include "../e2e/autopilot.h"
#include "game/prefs/custom_player_prefs.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace game {
// Kept in namespace game, where WindowPlacement lives, so that GoogleTest finds it and failures
// show sizes and positions in readable form.
void PrintTo(const WindowPlacement& p, std::ostream* os) {
    *os << p.width << "x" << p.height << " at " << p.x << "," << p.y << (p.fullscreen ? " fullscreen" : "");
}
} // namespace game

namespace {

using namespace game;

// The usable area is given in desktop coordinates, so its origin need not be zero; the expected
// placement is that of the window's content, without the frame.
struct FitCase {
    const char* name;
    SDL_Rect usable;
    WindowFrame frame;
    WindowPlacement expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitPortrait : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPortrait, FillsTheUsableHeightAtThePortraitShape) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitPortraitWindow(c.usable, c.frame), c.expected);
}

// The shape is 9 to 16, rounded down. A height of 800 gives a width of 450 and x = (1280 - 450) /
// 2 = 415. With the frame, 800 - 20 - 5 leaves 775, the width is 435, and x = (1280 - 437) / 2 + 1
// = 422. On the second screen the offset is added: 1920 + (1920 - 585) / 2 = 2587. On the narrow
// one 400 gives a height of 711 and y = (1000 - 711) / 2 = 144.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitPortrait,
    ::testing::Values(FitCase{"Landscape1280x800", {0, 0, 1280, 800}, {}, {415, 0, 450, 800, false}},
                      // The title bar and the borders are kept on screen too.
                      FitCase{"FramedByAWindowManager", {0, 0, 1280, 800}, {20, 1, 5, 1}, {422, 20, 435, 775, false}},
                      FitCase{"BelowAPanelOnASecondScreen", {1920, 40, 1920, 1040}, {}, {2587, 40, 585, 1040, false}},
                      // Too narrow for the full height: the width decides.
                      FitCase{"NarrowScreen", {0, 0, 400, 1000}, {}, {0, 144, 400, 711, false}}),
    test_names::Printed{});

TEST(RestoreSavedWindow, KeepsASizeThatFitsMovesItOnScreenAndRefusesTheRest) {
    const SDL_Rect usable{0, 0, 1280, 800};
    const WindowFrame frame{20, 1, 5, 1};
    const auto restored = [&](WindowPlacement saved) { return RestoreSavedWindow(saved, usable, frame); };
    // The position and size already fit and stay as they are; only the fullscreen flag is dropped,
    // since the result describes the window itself.
    EXPECT_EQ(restored({101, 30, 400, 700, true}), (WindowPlacement{101, 30, 400, 700, false}));
    // Dragged partly below the screen last time: the same size, moved up until its frame is on screen.
    EXPECT_EQ(restored({101, 50, 435, 775, false}), (WindowPlacement{101, 20, 435, 775, false}));
    // The limits count the frame: x stops at 1 and y at 20, which leaves room for the left border
    // and the title bar.
    EXPECT_EQ(restored({-300, -40, 435, 700, false}), (WindowPlacement{1, 20, 435, 700, false}));
    EXPECT_FALSE(restored({0, 20, 540, 960, false})) << "taller than the screen";
    EXPECT_FALSE(restored({0, 20, 100, 100, false})) << "too small to play";
    // 254 and 454 are each one below the limit, with the other side large enough, so width and
    // height are tested apart; 255 by 455 below shows that the limit itself is accepted.
    EXPECT_FALSE(restored({0, 20, 254, 700, false})) << "narrower than the interface is laid out for";
    EXPECT_FALSE(restored({0, 20, 400, 454, false})) << "lower than the interface is laid out for";
    EXPECT_EQ(restored({10, 20, 255, 455, false}), (WindowPlacement{10, 20, 255, 455, false})) << "the smallest";
}

TEST(MinimumWindowSize, IsTheSmallestLegibleLayoutUnlessTheScreenIsSmallerStill) {
    // Turned into a pair because SDL_Point has no comparison operator for EXPECT_EQ to use.
    const auto minimum = [](int width, int height) {
        const SDL_Point p = MinimumWindowSize(WindowPlacement{0, 0, width, height, false});
        return std::pair{p.x, p.y};
    };
    EXPECT_EQ(minimum(593, 1055), std::pair(255, 455)) << "a 1920 by 1080 screen";
    // With a frame of 25 in height, 480 leaves 455, and 455 * 9 / 16 rounds down to 255, so this
    // screen just reaches the minimum.
    EXPECT_EQ(minimum(255, 455), std::pair(255, 455)) << "a 320 by 480 screen";
    EXPECT_EQ(minimum(180, 320), std::pair(180, 320)) << "a smaller screen: no larger than the window fitted to it";
}

// The follower compares what it was told in Placed with what the window reports now. A frame that
// arrives late shifts the content by its left and top borders, here from 15,0 to 16,20, and that
// shift must not be taken for a move by the player.
TEST(PlacementFollower, PlacesAgainForALateFrameUntilThePlayerMovesOrResizesTheWindow) {
    const WindowPlacement unframed{15, 0, 450, 800, false};
    const WindowFrame none{};
    const WindowFrame openbox{20, 1, 5, 1};
    struct Step {
        const char* what;
        WindowPlacement current;
        WindowFrame frame;
        bool placeAgain;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the second case 101,60 is the player's own 100,40 plus the same border shift, so the
    // frame is new but the window must stay where the player put it. The last case differs from
    // the placed window only in the fullscreen flag, which does not count as a move.
    const Case cases[] = {
        {"frame comes after the game placed the window",
         {{"placed, as it was put", unframed, none, false},
          {"the manager frames it", {16, 20, 450, 800}, openbox, true}}},
        {"the player moves it first",
         {{"moved", {100, 40, 450, 800}, none, false}, {"framed later", {101, 60, 450, 800}, openbox, false}}},
        {"the player resizes it first",
         {{"resized", {15, 0, 300, 600}, none, false}, {"framed later", {16, 20, 300, 600}, openbox, false}}},
        {"fullscreen flag aside",
         {{"same place", {15, 0, 450, 800, true}, none, false}, {"framed", {16, 20, 450, 800}, openbox, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new follower for each case, and the steps run in order on it, so nothing carries over
        // from one case to the next.
        PlacementFollower follower;
        EXPECT_FALSE(follower.PlaceAgain(unframed, openbox)) << "nothing before the game placed the window";
        follower.Placed(unframed, none);
        for (const Step& step : c.steps)
            EXPECT_EQ(follower.PlaceAgain(step.current, step.frame), step.placeAgain) << step.what;
    }
    PlacementFollower follower;
    follower.Placed({22, 20, 435, 775, false}, openbox);
    EXPECT_FALSE(follower.PlaceAgain({22, 20, 435, 775, false}, openbox)) << "placed again with its frame: it stays";
    // The position and size are the same as before, so the changed frame alone is what asks for a
    // new placement.
    EXPECT_TRUE(follower.PlaceAgain({22, 20, 435, 775, false}, WindowFrame{24, 4, 9, 4})) << "another theme";
}

/// A game host on a fresh data folder with the desktop window, as the desktop program opens them.
class DesktopRun {
public:
    explicit DesktopRun(const std::filesystem::path& dataDir) {
        HostOptions options;
        options.dataDir = dataDir;
        options.level = 1;
        options.online = true;
        host = std::make_unique<GameHost>(options);
        window = std::make_unique<DesktopWindow>();
        // The saved placement comes from the host's own preferences, so the host must be built
        // before the window can be shown.
        window->Show(DesktopWindow::LoadPlacement(prefs()));
    }
    ~DesktopRun() { close(); }
    // The order matters: the placement is read from the window and written to preferences that the
    // host owns, so both must still exist when it is saved. The check on host makes a second call,
    // such as the destructor's after an explicit close, do nothing.
    void close() {
        if (!host) return;
        window->SavePlacement(prefs());
        host->shutdown();
        host.reset();
        window.reset();
    }
    CustomPlayerPrefs& prefs() { return *host->projectContainer().resolve<CustomPlayerPrefs>(); }
    // Hands the event straight to the window instead of the SDL queue, so its effect is complete
    // when the call returns.
    void send(const SDL_Event& event) { window->HandleEvent(event, host->application()); }
    void pressF11() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        send(event);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->sdl());
        event.window.event = static_cast<Uint8>(id);
        send(event);
    }
    // Asks SDL for the real rectangle and leaves the fullscreen flag at its default. That is why
    // comparisons with it expect false even while the window covers the display.
    [[nodiscard]] WindowPlacement actual() const {
        WindowPlacement p;
        SDL_GetWindowPosition(window->sdl(), &p.x, &p.y);
        SDL_GetWindowSize(window->sdl(), &p.width, &p.height);
        return p;
    }

    std::unique_ptr<GameHost> host;
    std::unique_ptr<DesktopWindow> window;
};

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, which could not open a window without the
        // video subsystem.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dataDir = std::filesystem::temp_directory_path() / ("boat_rescue_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftover settings would be restored as a saved placement, and the first start would then
        // not fit the screen.
        std::filesystem::remove_all(dataDir);
        SDL_GetDisplayUsableBounds(0, &usable);
        SDL_GetDisplayBounds(0, &bounds);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        // Balances the call in SetUp. A DesktopRun is local to the test body, so its window is
        // already gone by now.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::filesystem::path dataDir;
    SDL_Rect usable{};
    SDL_Rect bounds{};
};

TEST_F(DesktopWindowTest, F11CoversTheDisplayAndASecondF11BringsTheWindowBack) {
    DesktopRun run(dataDir);
    // Computed with an empty frame, so the expectation holds for a display where no window manager
    // adds borders.
    const WindowPlacement fitted = FitPortraitWindow(usable, {});
    EXPECT_EQ(run.actual(), fitted) << "the first start fits the screen";

    run.pressF11();
    EXPECT_TRUE(run.window->IsFullscreen());
    // Fullscreen must reach the full display bounds, not just the usable area that the fitted
    // window keeps to.
    EXPECT_EQ(run.actual(), (WindowPlacement{bounds.x, bounds.y, bounds.w, bounds.h, false}));

    run.pressF11();
    EXPECT_FALSE(run.window->IsFullscreen());
    EXPECT_EQ(run.actual(), fitted);
    // Covering the display may take the border away; the flag must be clear again, or the window
    // would come back without its title bar.
    EXPECT_FALSE(SDL_GetWindowFlags(run.window->sdl()) & SDL_WINDOW_BORDERLESS);
}

TEST_F(DesktopWindowTest, TheWindowCannotBeMadeSmallerThanTheInterfaceIsLaidOutFor) {
    DesktopRun run(dataDir);
    int width = 0, height = 0;
    SDL_GetWindowMinimumSize(run.window->sdl(), &width, &height);
    EXPECT_EQ(std::pair(width, height), std::pair(DesktopWindow::kMinimumWidth, DesktopWindow::kMinimumHeight));
    // SDL raises a requested size to the window's minimum, so the numbers read back show that the
    // limit is in force and not merely stored.
    SDL_SetWindowSize(run.window->sdl(), 100, 100);
    EXPECT_EQ(run.actual().width, DesktopWindow::kMinimumWidth);
    EXPECT_EQ(run.actual().height, DesktopWindow::kMinimumHeight);
}

TEST_F(DesktopWindowTest, TheNextStartOpensWhereAndHowTheWindowWasLeft) {
    // Declared outside the block because it must outlive the first run, whose destructor writes
    // the settings that the second run reads.
    WindowPlacement left;
    {
        DesktopRun run(dataDir);
        SDL_SetWindowSize(run.window->sdl(), 360, 640);
        SDL_SetWindowPosition(run.window->sdl(), usable.x + 20, usable.y + 30);
        run.pressF11();
        // Taken while fullscreen: Placement has to give the window's own 360 by 640 together with
        // the flag, not the size of the display.
        left = run.window->Placement();
        EXPECT_EQ(left, (WindowPlacement{usable.x + 20, usable.y + 30, 360, 640, true}));
    } // closing saves the settings
    DesktopRun next(dataDir);
    EXPECT_TRUE(next.window->IsFullscreen());
    EXPECT_EQ(next.window->Placement(), left);
    // Leaving fullscreen in the second run proves that the window's rectangle was saved as well,
    // since the flag alone would bring back some other size.
    next.pressF11();
    EXPECT_EQ(next.actual(), (WindowPlacement{usable.x + 20, usable.y + 30, 360, 640, false}));
}

TEST_F(DesktopWindowTest, LosingFocusOrMinimisingHoldsTheLevelUntilThePlayerIsBack) {
    DesktopRun run(dataDir);
    GameHost& host = *run.host;
    // Set before start so that the level has steering from its first frame; the host outlives the
    // script that refers to it.
    host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
    host.start();
    host.runFrames(120);
    GameEntity* level = host.levelEntity();
    ASSERT_NE(level, nullptr);
    const auto ticks = [&] { return level->tick().Value; };
    ASSERT_GT(ticks(), 0) << "the level is being played";

    // Runs the host's frames for real and asks for both signs of a hold: the tick counter stands
    // still and the level is marked as paused.
    const auto heldFor = [&](int frames) {
        const auto before = ticks();
        host.runFrames(frames);
        return ticks() == before && level->isPause();
    };
    run.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(host.application().isPaused());
    EXPECT_TRUE(heldFor(120)) << "another window is active";
    // Focus and minimising are two separate reasons to pause. The window is minimised while focus
    // is already lost, then focus alone returns, and the level must stay held until the restore
    // ends the second reason.
    run.windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    run.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(heldFor(60)) << "still minimised";
    run.windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(host.application().isPaused());
    // Read again after the restore, so the comparison covers only the frames that follow and shows
    // the counter moving on.
    const auto before = ticks();
    host.runFrames(60);
    EXPECT_GT(ticks(), before) << "back in the game";
    EXPECT_FALSE(level->isPause());
}

} // namespace
