// End-to-end through the application shell: start-up into the next level, the main menu and its start button
// through the pointer, health regenerated while the game was closed and counted down while it runs.
#include "event_files.h"
#include "manual_clock.h"
#include "saved_run.h"

#include "engine/input/pointer_input.h"
#include "engine/ui/widgets.h"
#include "game/application_management/application_state_machine.h"
#include "game/application_management/i_application_command_service.h"
#include "game/application_management/loading_screen_pattern_state.h"
#include "game/application_management/menu_app_states.h"
#include "game/core/camera/camera_holder.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/buttons/button.h"
#include "game/meta/main_menu_readouts.h"
#include "game/meta/main_menu_store_controller.h"
#include "game/meta/main_menu_ui.h"
#include "game/meta/navigation_bar_controller.h"
#include "game/meta/start_button_controller.h"
#include "game/scene_management/scene_service.h"
#include "game/ui/health_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;
using game_test::SavedRun;
using ::testing::ElementsAre;

GameEntity* levelOf(GameHost& host) { return host.levelEntity(); }

bool runUntilLevel(GameHost& host) {
    return host.runUntil([&] { return levelOf(host) != nullptr; }, 30);
}

// Callers check the result for null, as the wait in the health test does, because the host runs
// for some frames before there is a boat.
ElementEntity* boatOf(GameHost& host) {
    return host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
}

/// The camera holders in the scene's tree: one while the game scene is loaded.
std::size_t cameraHolders(GameHost& host) {
    std::size_t holders = 0;
    // Looks at the root's direct children and not deeper; each matching cast adds 1, any other
    // node 0.
    for (const auto& node : host.worldRoot().children())
        holders += dynamic_cast<const CameraHolder*>(node.get()) != nullptr;
    return holders;
}

template <class TState> bool isCurrent(GameHost& host) {
    // Resolves the state machine afresh on each call, so the answer is right for the frame just
    // run. The cast also accepts a class derived from TState, and a null current state gives
    // false.
    return dynamic_cast<TState*>(host.projectContainer().resolve<ApplicationStateMachine>()->CurrentState().get()) !=
           nullptr;
}

/// The menu types of the "show_menu" events sent so far.

TEST(Startup, TheBootstrapChainStartsTheLevelAfterTheLastCompletedInTheGameScene) {
    SavedRun run("startup");
    // The save has to be written before the host is built and started, since start-up picks the
    // level from it: 2 completed levels lead to level 3.
    run.withSaved([](GameStatService& stats) {
        stats.SetCompletedLevel(2);
        stats.SetCurrentHP(0);
    });
    GameHost host(run.options());
    host.start();
    // An assertion and not an expectation: the next line dereferences the level, which would be
    // null if the wait of at most 30 ran out.
    ASSERT_TRUE(runUntilLevel(host));
    EXPECT_EQ(levelOf(host)->levelConfiguration().Value->level, 3);
    EXPECT_EQ(host.projectContainer().resolve<GameStatService>()->CurrentHP(), 1) << "a broken boat starts with 1";
    EXPECT_TRUE(isCurrent<LoadingScreenPatternState>(host));
    EXPECT_THAT(host.scenes().loadedSceneNames(), ElementsAre(SceneService::GAME_SCENE_NAME))
        << "the start scene made way for the game scene";
    EXPECT_EQ(host.application().targetFrameRate(), 60);
    EXPECT_EQ(host.application().vSyncCount(), 0);
    EXPECT_TRUE(host.application().keepScreenAwake());
    host.shutdown();
}

class MainMenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        run.withSaved([](GameStatService& stats) {
            stats.SetCompletedLevel(4);
            stats.SetGoldAmount(321);
        });
        HostOptions options = run.options();
        // The host keeps a pointer to the fixture's pointer input, so whatever a test injects
        // there reaches the game.
        options.pointerInput = &pointers;
        host = std::make_unique<GameHost>(options);
        host->start();
        ASSERT_TRUE(runUntilLevel(*host));
    }
    void TearDown() override {
        // gtest calls TearDown even after SetUp failed, and if building the host threw, there is
        // none to shut down.
        if (host) host->shutdown();
    }

    /// A whole tap on `node`'s centre, through the same pointer input as a player's finger.
    void tap(const engine::ui::UiNode& node) {
        // The rectangle is read from the last layout, so the layout is brought up to date first;
        // otherwise the tap could land where the button used to be. The menu must be loaded, as
        // the canvas is taken from it unchecked.
        host->mainMenu()->Canvas().updateLayout();
        const engine::Vector2 at = node.rect().center();
        pointers.injectDown(engine::input::kMousePointer, at);
        pointers.injectUp(engine::input::kMousePointer, at);
        // Down and up are both queued before this one frame, which takes in the complete tap.
        host->runFrames(1);
    }

    // The test's name is part of the run's name, which keeps the saves of the fixture's tests
    // apart.
    SavedRun run{std::string("menu_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    engine::input::PointerInput pointers;
    /// The "menu_type" of each "show_menu" event the run has written so far.
    std::vector<int> menusShown() const {
        // Rereads the event file on each call and keeps the file's order, so a caller can compare
        // the sequence of screens as well as their number.
        std::vector<int> shown;
        for (const auto& e : game_test::eventsNamed(
                 game_test::readEventFile(run.dataDir, SdkEventFiles::kProductAnalytics), GameAnalyticService::SHOW_MENU))
            shown.push_back(e["properties"]["menu_type"].get<int>());
        return shown;
    }
    // Declared after the run and the pointer input so that it is destroyed before them; the host
    // uses both while it lives.
    std::unique_ptr<GameHost> host;
};

TEST_F(MainMenuRun, ShowMainMenuOpensTheMenuAndItsStartButtonPlaysTheNextLevel) {
    // Asks for the store on purpose: the checks below show that the menu still opens on its main
    // screen.
    host->projectContainer().resolve<IApplicationCommandService>()->ShowMainMenu(MenuType::StoreMenu);
    // Waits for the menu and its state together, since the checks below need the one and the taps
    // the other.
    ASSERT_TRUE(host->runUntil([&] { return host->mainMenu() && isCurrent<MainMenuState>(*host); }, 30));
    MainMenuUI& menu = *host->mainMenu();
    EXPECT_EQ(host->levelEntity(), nullptr) << "the game scene was unloaded";
    EXPECT_EQ(cameraHolders(*host), 0u) << "with its camera holder";
    EXPECT_THAT(host->scenes().loadedSceneNames(), ElementsAre(SceneService::MAIN_MENU_SCENE));
    EXPECT_TRUE(menu.StartButton().IsShowed()) << "the menu always opens on the main screen";
    // The fixture saved 4 completed levels, so the level on offer is 4 + 1 = 5.
    EXPECT_EQ(menu.StartButton().LevelToPlay().text(), "Level 5");
    EXPECT_EQ(menu.Gold().GoldText().text(), "321");
    EXPECT_EQ(menu.Health().HealthText().text(), "50");
    EXPECT_EQ(menu.Health().TimerText().text(), HealthController::kFullText);

    tap(menu.NavigationBar().ButtonFor(MenuType::StoreMenu).ButtonNode());
    EXPECT_TRUE(isCurrent<MainMenuStoreState>(*host));
    EXPECT_TRUE(menu.Store().visible());
    EXPECT_FALSE(menu.StartButton().visible());
    EXPECT_TRUE(menu.Gold().visible()) << "the readouts stay on every screen";
    tap(menu.NavigationBar().ButtonFor(MenuType::MainMenu).ButtonNode());
    EXPECT_FALSE(menu.Store().visible());
    // One event for each screen in turn: the menu opening on the main screen, the tap on the
    // store, the tap back.
    EXPECT_THAT(menusShown(), ElementsAre(100, 110, 100));

    // `menu` must not be used after this tap: the level's start unloads the menu scene it refers
    // to.
    tap(menu.StartButton().StartButton());
    // The level was null while the menu was up, so a level found here is the newly started one and
    // not a leftover.
    ASSERT_TRUE(runUntilLevel(*host));
    EXPECT_EQ(levelOf(*host)->levelConfiguration().Value->level, 5);
    EXPECT_EQ(host->mainMenu(), nullptr);
    EXPECT_THAT(host->scenes().loadedSceneNames(), ElementsAre(SceneService::GAME_SCENE_NAME));
    ASSERT_NE(boatOf(*host), nullptr) << "one boat in the reloaded game scene";
    EXPECT_EQ(cameraHolders(*host), 1u);
}

TEST_F(MainMenuRun, AMenuLoadOvertakenByALevelStartLeavesOneLevelAndTheNextCommandWorks) {
    auto commands = host->projectContainer().resolve<IApplicationCommandService>();
    // The menu is asked for and, before it has loaded, a level: only the level's load finishes.
    commands->ShowMainMenu(MenuType::MainMenu);
    // No frame runs between the two commands, so the menu's load is still pending when the level
    // is asked for. The configuration comes from the level that is up now.
    commands->StartLevel(levelOf(*host)->levelConfiguration().Value);
    // A fixed number of frames, because waiting for a level would end at once on the old one,
    // before either load had a chance to finish.
    host->runFrames(20);
    EXPECT_EQ(host->mainMenu(), nullptr);
    ASSERT_NE(levelOf(*host), nullptr);
    // A second game scene left behind by the overtaken load would show here as a second boat.
    EXPECT_EQ(host->contexts().element->getGroup(ElementMatcher::PlayerMarker()).count(), 1u);
    // The next command still works.
    commands->ShowMainMenu(MenuType::MainMenu);
    EXPECT_TRUE(host->runUntil([&] { return host->mainMenu() != nullptr; }, 30));
}

TEST(HealthRegeneration, PointsEarnedWhileClosedAreCaughtUpAndTheReadoutCountsDownToTheNext) {
    using namespace std::chrono_literals;
    SavedRun run("regeneration");
    // The test and the host share this clock. Running frames does not move it; time passes for the
    // regeneration when the test changes `now`.
    auto clock = std::make_shared<game::testing::ManualClock>();
    const auto closedAt = clock->now - 35min;
    run.withSaved([&](GameStatService& stats, CustomPlayerPrefs& prefs) {
        stats.SetCurrentHP(1);
        prefs.SetString("LastHpUpdateTime", std::to_string(game::testing::ManualClock::ticksOf(closedAt)));
    });
    HostOptions options = run.options();
    options.clock = clock;
    {
        // The host has a scope of its own so that it is shut down and destroyed before the saved
        // values are read back below.
        GameHost host(options);
        host.start();
        ASSERT_TRUE(host.runUntil([&] { return boatOf(host) && boatOf(host)->hasHealth(); }, 30));
        auto stats = host.projectContainer().resolve<GameStatService>();
        // 35 minutes hold three intervals of 10 minutes, so 1 + 3 = 4 points.
        EXPECT_EQ(stats->CurrentHP(), 4) << "three whole intervals passed while the game was closed";
        EXPECT_EQ(boatOf(host)->health().Value, 4);

        const engine::ui::Text& timer = host.gameUI()->Health().TimerText();
        // A little over a second of frames, enough for the readout to be refreshed.
        host.runFrames(61);
        EXPECT_EQ(timer.text(), "10:00") << "the leftover five minutes are dropped";
        clock->now += 5min + 53s;
        host.runFrames(60);
        // 10:00 less the 5:53 that passed leaves 4:07.
        EXPECT_EQ(timer.text(), "04:07");
        // 5:53 + 4:07 completes the 10 minutes exactly, so the next point falls due at this very
        // moment.
        clock->now += 4min + 7s;
        host.runFrames(61);
        EXPECT_EQ(boatOf(host)->health().Value, 5) << "the next point heals the boat";
        EXPECT_EQ(stats->CurrentHP(), 5);
        host.shutdown();
    }
    run.withSaved([&](GameStatService&, CustomPlayerPrefs& prefs) {
        // The last point was earned exactly at `now`, so the running interval starts there and the
        // saved ticks must equal the clock's.
        EXPECT_EQ(prefs.GetString("LastHpUpdateTime", ""), std::to_string(game::testing::ManualClock::ticksOf(clock->now)))
            << "quitting saves the start of the running interval";
    });
}

} // namespace
