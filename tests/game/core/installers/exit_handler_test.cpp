// The exit handler on the application's pause, resume and quit: what reaches the saved values, the level's exit
// report and the user properties, and in which order.
#include "core/game/temp_game_stats.h"

#include "engine/core/application.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/installers/exit_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace game {
namespace {

/// Writes down every event and user-property call together with the gold saved at that moment.
class OrderedAnalytics final : public IAnalyticsManager {
public:
    explicit OrderedAnalytics(std::shared_ptr<GameStatService> stats) : _stats(std::move(stats)) {}
    void SendEvent(AnalyticsNetwork, std::string_view eventName, const AnalyticsProperties& properties) override {
        // The gold is read at the moment of the call, so the recorded text shows whether the
        // session totals had already been saved by then.
        calls.push_back("event " + std::string(eventName) + ", saved gold " + std::to_string(_stats->GoldAmount()));
        lastEvent = properties;
    }
    void SetProperties(const AnalyticsProperties& properties) override {
        calls.push_back("properties, saved gold " + std::to_string(_stats->GoldAmount()));
        userProperties = properties;
    }
    // Single properties leave no trace in `calls`; the expected call lists cover events and whole
    // property sets only.
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }

    std::vector<std::string> calls;
    AnalyticsProperties lastEvent;
    AnalyticsProperties userProperties;

private:
    std::shared_ptr<GameStatService> _stats;
};

// Member order matters here: the handler needs the contexts, the analytics need the saved stats,
// and the exit handler needs nearly all of them. Being declared last, the exit handler is also
// destroyed first, while the application it was given still exists.
class ExitHandlerTest : public ::testing::Test {
protected:
    // Each value differs from its counterpart in enterLevel, for example 50 gold here and 250
    // there. A test can thus tell whether the session totals have replaced the saved ones.
    ExitHandlerTest() {
        saved.stats->SetTotalTime(12.0f);
        saved.stats->SetTotalHPLose(1);
        saved.stats->SetGoldAmount(50);
        saved.stats->SetLoseRewardShowed(0);
        saved.stats->SetWinRewardShowed(1);
        saved.stats->SetBlackCatCount(2);
    }

    /// The game scene's world with a session statistic and a level statistic of level 7, as during a level.
    void enterLevel() {
        // Only this call fills the lazy handle. A test that skips enterLevel runs the exit handler
        // as it is before any game scene has been loaded.
        lazy->WithInstance(handler);
        StatisticEntity* session = handler->CreateStatisticEntity();
        session->isSessionStatistic(true);
        session->isInformation(true);
        session->AddTotalTime(30.5f);
        session->AddTotalHPLose(4);
        session->AddScoreAmount(250);
        session->AddTotalLoseRewardShowed(1);
        session->AddTotalWinRewardShowed(3);
        session->AddBlackCatCatched(5);
        auto configuration = std::make_shared<LevelConfiguration>();
        configuration->level = 7;
        // The level's numbers differ from the session's: score 40 against 250, time 12.5 against
        // 30.5, lost health 2 against 4. Mixing up the two statistics would show in the exit
        // report.
        StatisticEntity* level = handler->CreateStatisticEntity();
        level->isLevelStatistic(true);
        level->isInformation(true);
        level->AddLevelConfiguration(configuration);
        level->AddScoreAmount(40);
        level->AddLevelTimer(12.5f);
        level->AddLosedHP(2);
    }

    // Returns the first value stored under the key. A missing key fails the test and gives a
    // default value, so the caller's comparison still runs.
    static AnalyticsValue valueOf(const AnalyticsProperties& properties, const std::string& key) {
        for (const auto& [k, v] : properties)
            if (k == key)
                return v;
        ADD_FAILURE() << "no property " << key;
        return {};
    }

    testing::TempGameStats saved;
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<OrderedAnalytics> analytics = std::make_shared<OrderedAnalytics>(saved.stats);
    engine::core::Application application;
    // Constructing it with the application is all the wiring there is: the tests never call the
    // exit handler themselves, they only pause or quit the application.
    ExitHandler exitHandler{lazy,
                            saved.stats,
                            analytics,
                            std::make_shared<GameAnalyticService>(analytics),
                            std::make_shared<SessionProgressSaver>(lazy, saved.stats, saved.prefs),
                            application};
};

TEST_F(ExitHandlerTest, APauseBeforeAnyLevelKeepsTheSavedValuesAndReportsThem) {
    application.pause(true);
    EXPECT_EQ(saved.stats->GoldAmount(), 50);
    EXPECT_FLOAT_EQ(saved.stats->TotalTime(), 12.0f);
    EXPECT_EQ(saved.stats->BlackCatCount(), 2);
    // One entry means that no level event was sent, as there is no level to report, while the user
    // properties still go out.
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"properties, saved gold 50"});
    // Some reported names differ from the names of the stats: LoseRewardShowed goes out as
    // TotalLoseRewardShowed and BlackCatCount as BlackCats.
    const AnalyticsProperties expected{{"TotalTime", 12.0f},         {"TotalHPLose", 1},     {"GoldAmount", 50},
                                       {"TotalLoseRewardShowed", 0}, {"WinRewardShowed", 1}, {"BlackCats", 2}};
    EXPECT_EQ(analytics->userProperties, expected);
}

TEST_F(ExitHandlerTest, AResumeDoesNothing) {
    enterLevel();
    // The argument false stands for coming back to the foreground. A session with 250 gold is
    // present, so there would be something to save if the handler acted on it.
    application.pause(false);
    EXPECT_TRUE(analytics->calls.empty());
    EXPECT_EQ(saved.stats->GoldAmount(), 50) << "the session's gold is not saved on a resume";
}

TEST_F(ExitHandlerTest, AQuitDuringALevelSavesTheTotalsThenReportsTheExitThenTheUserProperties) {
    enterLevel();
    application.quit();
    // Both entries already show 250 and not the earlier 50, which proves that saving came before
    // either call. The list also fixes the event ahead of the properties.
    EXPECT_EQ(analytics->calls,
              (std::vector<std::string>{"event level_analytic, saved gold 250", "properties, saved gold 250"}));
    EXPECT_FLOAT_EQ(saved.stats->TotalTime(), 30.5f);
    EXPECT_EQ(saved.stats->TotalHPLose(), 4);
    EXPECT_EQ(saved.stats->LoseRewardShowed(), 1);
    EXPECT_EQ(saved.stats->WinRewardShowed(), 3);
    EXPECT_EQ(saved.stats->BlackCatCount(), 5);
    EXPECT_EQ(std::get<std::string>(valueOf(analytics->lastEvent, "result_type")), "exit");
    // Two variants are equal only if they hold the same alternative, so a level sent as a float 7
    // would fail as well.
    EXPECT_EQ(valueOf(analytics->lastEvent, "level"), AnalyticsValue(7));
    // 40 is the level's own score; the session's 250 appears in the user properties below.
    EXPECT_EQ(valueOf(analytics->lastEvent, "gold"), AnalyticsValue(40));
    EXPECT_EQ(valueOf(analytics->lastEvent, "hp_lost"), AnalyticsValue(2));
    EXPECT_EQ(valueOf(analytics->userProperties, "GoldAmount"), AnalyticsValue(250));
    EXPECT_EQ(valueOf(analytics->userProperties, "BlackCats"), AnalyticsValue(5));
}

} // namespace
} // namespace game
