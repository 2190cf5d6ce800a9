// Level, menu and tutorial analytics: event names, networks, properties in order.
#include "game/core/configuration/level_configuration.h"
#include "game/core/game/game_analytic_service.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Holds its own copy of the name, because the string_view passed to SendEvent need not outlive the
// call.
struct SentEvent {
    AnalyticsNetwork networks;
    std::string name;
    AnalyticsProperties properties;
};

// Stands in for the analytics manager and keeps events in the order they were sent, so tests can
// check both their number and their sequence. Single properties are dropped, and no broadcaster is
// ever accepted.
class RecordingAnalytics final : public IAnalyticsManager {
public:
    void SendEvent(AnalyticsNetwork networks, std::string_view eventName,
                   const AnalyticsProperties& properties) override {
        events.push_back({networks, std::string(eventName), properties});
    }
    void SetProperties(const AnalyticsProperties& properties) override { userProperties = properties; }
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }
    std::vector<SentEvent> events;
    AnalyticsProperties userProperties;
};

// A combined mask: an event sent to only one or two of these networks does not compare equal to
// it.
constexpr AnalyticsNetwork Milestone =
    AnalyticsNetwork::Attribution | AnalyticsNetwork::ProductAnalytics | AnalyticsNetwork::SecondaryAnalytics;

// The score set here is reported under the property name "gold", and hpLost under "hp_lost".
LevelAnalyticPayload levelResult(int level, int score, float time, int hpLost, float difficulty, LevelResultType result,
                                 int blackCats) {
    LevelAnalyticPayload p;
    p.SetLevel(level);
    p.SetScore(score);
    p.SetLevelTime(time);
    p.SetLevelHP(hpLost);
    p.SetDifficulty(difficulty);
    p.SetResultType(result);
    p.SetBlackCats(blackCats);
    return p;
}

class GameAnalyticServiceTest : public ::testing::Test {
protected:
    // Must stay above service, since members are initialised in declaration order and service is
    // built from this pointer.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    GameAnalyticService service{analytics};
};

TEST_F(GameAnalyticServiceTest, LevelEventCarriesItsPropertiesInOrder) {
    service.SendLevelAnalytic(levelResult(3, 120, 45.5f, 7, 2.25f, LevelResultType::Lose, 2));
    ASSERT_EQ(analytics->events.size(), 1u);
    const SentEvent& e = analytics->events[0];
    EXPECT_EQ(e.name, "level_analytic");
    EXPECT_EQ(e.networks, AnalyticsNetwork::ProductAnalytics);
    // The comparison covers order as well as values, so reordering the properties in the service
    // fails here. 45.5 and 2.25 have exact binary forms, which makes exact float equality
    // dependable.
    const AnalyticsProperties expected{{"level", 3},     {"gold", 120},         {"level_time", 45.5f},
                                       {"hp_lost", 7},   {"difficulty", 2.25f}, {"result_type", std::string("lose")},
                                       {"black_cats", 2}};
    EXPECT_EQ(e.properties, expected);
}

TEST_F(GameAnalyticServiceTest, MilestoneWinsAlsoSendCompleteLevel) {
    using R = LevelResultType;
    // Wins at 5, 10, 15 and 20 are milestones. Level 11 shows that other wins are not, level 25
    // that the multiples of five do not simply go on, and the lost 10 and abandoned 20 that the
    // level number alone is not enough.
    const struct {
        int level;
        R result;
        bool milestone;
        std::string_view resultName;
    } cases[] = {
        {5, R::Win, true, "win"},     {10, R::Win, true, "win"},  {15, R::Win, true, "win"},
        {20, R::Win, true, "win"},    {11, R::Win, false, "win"}, {10, R::Lose, false, "lose"},
        {20, R::Exit, false, "exit"}, {25, R::Win, false, "win"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The recorder is shared by all cases, so without clearing it the counts and indexes below
        // would include earlier events.
        analytics->events.clear();
        service.SendLevelAnalytic(levelResult(c.level, 0, 0.0f, 0, 0.0f, c.result, 0));
        ASSERT_EQ(analytics->events.size(), c.milestone ? 2u : 1u);
        EXPECT_EQ(analytics->events[0].name, "level_analytic");
        // Index 5 is result_type in the order level, gold, level_time, hp_lost, difficulty,
        // result_type. std::get throws if the value is not held as a string.
        EXPECT_EQ(std::get<std::string>(analytics->events[0].properties[5].second), c.resultName);
        if (c.milestone) {
            EXPECT_EQ(analytics->events[1].name, "Complete_level_" + std::to_string(c.level));
            EXPECT_EQ(analytics->events[1].networks, Milestone);
            EXPECT_TRUE(analytics->events[1].properties.empty());
        }
    }
}

TEST_F(GameAnalyticServiceTest, StartMenuAndTutorialEvents) {
    // Both types are local to this test, so the service has to accept any enum for a menu and any
    // type with a TutorialName() for a tutorial. The menu is sent as its number, 110 for
    // StoreMenu.
    enum class Menu { MainMenu = 100, StoreMenu = 110 };
    struct Tutorial {
        std::string TutorialName() const { return "Initial_Tutorial"; }
    };
    LevelConfiguration level;
    level.level = 4;
    service.SendStartLevelAnalytics(4, 1.5f);
    service.SendShowMenuEvent(Menu::StoreMenu);
    service.SendTutorialAnalytic(level, Tutorial{});
    // Fatal on purpose: the checks below index three events and would read past the end if one
    // were missing.
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[0].name, "start_level");
    EXPECT_EQ(analytics->events[0].networks, AnalyticsNetwork::ProductAnalytics);
    EXPECT_EQ(analytics->events[0].properties, (AnalyticsProperties{{"level", 4}, {"difficulty", 1.5f}}));
    EXPECT_EQ(analytics->events[1].name, "show_menu");
    EXPECT_EQ(analytics->events[1].properties, (AnalyticsProperties{{"menu_type", 110}}));
    EXPECT_EQ(analytics->events[2].name, "Tutorial_Completed");
    EXPECT_EQ(analytics->events[2].networks, Milestone);
    EXPECT_EQ(analytics->events[2].properties,
              (AnalyticsProperties{{"level", 4}, {"tutorialName", std::string("Initial_Tutorial")}}));
}

} // namespace
} // namespace game
