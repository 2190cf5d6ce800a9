// The main menu's logic: panels follow the navigation's menu, the bar marks the current one and changes it, the
// start button follows the saved progress.
#include "core/game/temp_game_stats.h"
#include "manual_clock.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/widgets.h"
#include "game/analytics/i_analytics_manager.h"
#include "game/application_management/application_state_machine.h"
#include "game/application_management/i_application_command_service.h"
#include "game/application_management/menu_app_states.h"
#include "game/core/configuration/level_service.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/meta/main_menu_navigation_service.h"
#include "game/meta/navigation_bar_controller.h"
#include "game/meta/reward_health_controller.h"
#include "game/meta/start_button_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spdlog/sinks/null_sink.h>

#include <limits>

namespace game {
namespace {

using ::testing::ElementsAre;

/// A panel that counts what the navigation makes it do.
class CountingPanel final : public MainMenuBaseController {
public:
    using MainMenuBaseController::MainMenuBaseController;
    // Counts the call and still runs the base version, so a test can check both how often the
    // navigation acted and whether the panel is really visible.
    void Show() override {
        ++shows;
        MainMenuBaseController::Show();
    }
    void Hide() override {
        ++hides;
        MainMenuBaseController::Hide();
    }
    // Counts tell apart what visibility can't: a hide followed by a show leaves the panel visible
    // but raises both.
    int shows = 0;
    int hides = 0;
};

// Keeps just the "menu_type" values, in the order sent, and ignores other properties.
// std::get<int> throws if that property ever holds another type, which fails the test.
class MenuTypesSent final : public IAnalyticsManager {
public:
    void SendEvent(AnalyticsNetwork, std::string_view, const AnalyticsProperties& properties) override {
        for (const auto& [key, value] : properties)
            if (key == "menu_type") sent.push_back(std::get<int>(value));
    }
    void SetProperties(const AnalyticsProperties&) override {}
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }
    std::vector<int> sent;
};

// Records the level's number rather than the pointer, so the level passed in must not be null. The
// other commands do nothing.
class CommandsRecorded final : public IApplicationCommandService {
public:
    void StartApplicationEntryPoint() override {}
    void StartLevel(std::shared_ptr<const LevelConfiguration> level) override { started.push_back(level->level); }
    void ShowMainMenu(MenuType) override {}
    std::vector<int> started;
};

// Real navigation, state machine and analytics service, with recording or silent ends. The scene
// is declared after the project container it is a child of, so it is destroyed first.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both bindings come before the resolve below, which needs the factory. The analytics
        // service is wrapped around the recorder, so the menu types sent can be read from
        // analytics->sent.
        project.bind<GameAnalyticService>().fromInstance(std::make_shared<GameAnalyticService>(analytics));
        project.bind<AppStateFactory>().fromFactory(
            [](engine::di::Container& c) { return std::make_shared<AppStateFactory>(c); });
        machine = std::make_shared<ApplicationStateMachine>(
            project.resolve<AppStateFactory>(), std::make_shared<testing::ManualClock>(),
            std::make_shared<spdlog::logger>("menu", std::make_shared<spdlog::sinks::null_sink_st>()));
        scene = project.createChild();
        navigation = std::make_shared<MainMenuNavigationService>(machine, *scene);
        navigation->initialize();
        // Set before any test builds a widget, since the bar, the start button and the reward
        // panel are all constructed from this kit.
        kit.tweens = std::make_shared<engine::tween::TweenManager>();
    }
    // Runs before the fixture's members are destroyed, so the navigation is disposed while its
    // machine and containers still exist.
    void TearDown() override { navigation->dispose(); }

    engine::di::Container project;
    std::unique_ptr<engine::di::Container> scene;
    std::shared_ptr<MenuTypesSent> analytics = std::make_shared<MenuTypesSent>();
    std::shared_ptr<ApplicationStateMachine> machine;
    std::shared_ptr<MainMenuNavigationService> navigation;
    PopupKit kit;
};

// The navigation starts on the main menu. A panel is shown when the menu enters its list and
// hidden when it leaves it; moving between two listed menus changes nothing, and a panel with an
// empty list is not touched.
TEST_F(MainMenuTest, PanelsShowForTheirMenusAndHideOnlyWhatTheyShowed) {
    CountingPanel mainAndStore("MainAndStore", {MenuType::MainMenu, MenuType::StoreMenu});
    CountingPanel store("Store", {MenuType::StoreMenu});
    CountingPanel unlisted("Unlisted", {});
    for (CountingPanel* panel : {&mainAndStore, &store, &unlisted})
        panel->Construct(navigation);
    EXPECT_EQ(mainAndStore.shows, 1) << "the current menu at once";
    EXPECT_TRUE(store.visible()) << "a panel it never showed keeps its own visibility";
    EXPECT_EQ(store.hides, 0);

    navigation->ChangeMenu(MenuType::StoreMenu);
    EXPECT_EQ(mainAndStore.shows, 1);
    EXPECT_EQ(mainAndStore.hides, 0) << "listed for both menus: no hide and show";
    EXPECT_EQ(store.shows, 1);
    navigation->ChangeMenu(MenuType::LeaderboardMenu);
    EXPECT_FALSE(mainAndStore.visible());
    EXPECT_FALSE(store.visible());
    // Neither count can go below zero, so a sum of 0 proves that both are 0.
    EXPECT_EQ(unlisted.shows + unlisted.hides, 0);
    // One entry for each change, store then leaderboard. The menu that was current from the start
    // sends nothing.
    EXPECT_THAT(analytics->sent, ElementsAre(110, 120));
    // Checks that the state machine moved along with the navigation, not just the panels.
    EXPECT_NE(dynamic_cast<MainMenuLeaderboardState*>(machine->CurrentState().get()), nullptr);
}

TEST_F(MainMenuTest, TheBarMarksTheCurrentMenuAndAClickChangesIt) {
    NavigationBarController bar(kit);
    bar.Construct(navigation);
    // A button counts as marked when three things hold together: its enabled view is visible, its
    // default view is hidden and its button takes no clicks. An unmarked result therefore means
    // that at least one of them fails.
    const auto marked = [&](MenuType menu) {
        const NavigationButton& b = bar.ButtonFor(menu);
        return b.EnabledView().visible() && !b.DefaultView().visible() && !b.ButtonNode().IsEnabledButton();
    };
    EXPECT_TRUE(marked(MenuType::MainMenu));
    EXPECT_FALSE(marked(MenuType::StoreMenu));

    ASSERT_TRUE(bar.ButtonFor(MenuType::StoreMenu).ButtonNode().SimulateClick());
    EXPECT_EQ(navigation->CurrentMenu(), MenuType::StoreMenu);
    EXPECT_TRUE(marked(MenuType::StoreMenu));
    EXPECT_FALSE(marked(MenuType::MainMenu));
    // The click's result is left unchecked here; the proof is that no second 110 is sent.
    bar.ButtonFor(MenuType::StoreMenu).ButtonNode().SimulateClick();
    EXPECT_THAT(analytics->sent, ElementsAre(110)) << "the current menu's button is off";
    ASSERT_TRUE(bar.ButtonFor(MenuType::LeaderboardMenu).ButtonNode().SimulateClick());
    EXPECT_THAT(analytics->sent, ElementsAre(110, 120));
}

TEST_F(MainMenuTest, TheStartButtonPicksTheNextLevelOnEveryHealthChange) {
    testing::TempGameStats saved;
    std::vector<std::shared_ptr<const LevelConfiguration>> list;
    // Levels 1 to 4, so the last one is 4 and any higher progress has to fall back to it.
    for (int n = 1; n <= 4; ++n) {
        auto level = std::make_shared<LevelConfiguration>();
        level->level = n;
        list.push_back(level);
    }
    auto commands = std::make_shared<CommandsRecorded>();
    // Saved before Construct, which sets the first caption: level 1 completed means level 2 is
    // next.
    saved.stats->SetCompletedLevel(1);
    StartButtonController start(kit, {MenuType::MainMenu});
    start.Construct(commands, std::make_shared<LevelService>(list), saved.stats);
    EXPECT_EQ(start.LevelToPlay().text(), "Level 2");

    saved.stats->SetCompletedLevel(2);
    EXPECT_EQ(start.LevelToPlay().text(), "Level 2") << "the caption follows health changes only";
    // Writes back the same value. The caption still has to refresh, so the button must react to
    // each write of the health, not only to a different number.
    saved.stats->SetCurrentHP(saved.stats->CurrentHP());
    EXPECT_EQ(start.LevelToPlay().text(), "Level 3");
    // The largest value checks the upper limit as well as overflow, because adding 1 to it does
    // not fit in 32 bits.
    saved.stats->SetCompletedLevel(std::numeric_limits<std::int32_t>::max());
    saved.stats->SetCurrentHP(1);
    EXPECT_EQ(start.LevelToPlay().text(), "Level 4") << "past the end: the last level";

    // The level to play has been picked three times by now: 2, 3 and 4. If earlier click bindings
    // had stayed in place, one click would start several levels instead of just 4.
    ASSERT_TRUE(start.StartButton().SimulateClick());
    EXPECT_THAT(commands->started, ElementsAre(4)) << "one binding at a time";
}

TEST_F(MainMenuTest, TheHealthRewardPanelReportsEachClaim) {
    RewardHealthController reward(kit, "+3 HEALTH", "heart");
    EXPECT_EQ(reward.RewardText().text(), "+3 HEALTH");
    int claims = 0;
    // Declared after the counter it writes to, so the subscription ends before the counter goes
    // out of scope.
    engine::rx::ScopedDisposable claimed = reward.ClaimButton().subscribe([&](Button*) { ++claims; });
    ASSERT_TRUE(reward.RewardButton().SimulateClick());
    // The second click must count as well: a claim does not switch the button off or end the
    // stream.
    ASSERT_TRUE(reward.RewardButton().SimulateClick());
    EXPECT_EQ(claims, 2);
}

} // namespace
} // namespace game
