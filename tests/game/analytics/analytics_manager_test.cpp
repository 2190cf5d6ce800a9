// Analytics through the real manager, broadcasters and local services: events fan out by network mask into one
// event file per network, user properties go to the networks that keep them, sessions follow the application,
// and the install's attribution becomes user properties once per installation.
#include "core/game/temp_game_stats.h"
#include "e2e/event_files.h"
#include "log_capture.h"
#include "manual_clock.h"

#include "engine/core/application.h"
#include "engine/rx/frame_streams.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/application_session_service.h"
#include "game/analytics/attribution_analytics_broadcaster.h"
#include "game/core/ecs/systems/result/level_analytic_payload.h"
#include "game/core/game/game_analytic_service.h"
#include "game/platform/sdk_stand_ins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game;
using game_test::EventLine;
using game_test::eventsNamed;
using game_test::readEventFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct AnalyticsWorld {
    AnalyticsWorld() {
        // The manager is initialized before the attribution broadcaster gets it. When the
        // constructor ends, the manager already holds that broadcaster for the Attribution
        // network.
        manager->initialize();
        attribution->Construct(manager, saved.stats);
    }
    ~AnalyticsWorld() { manager->dispose(); }

    [[nodiscard]] std::vector<EventLine> product() const {
        // The file is read anew on each call, so the result holds what was written up to that
        // moment.
        return readEventFile(saved.dir, SdkEventFiles::kProductAnalytics);
    }
    [[nodiscard]] std::vector<EventLine> attributed() const {
        return readEventFile(saved.dir, SdkEventFiles::kAttribution);
    }
    /// The user-property lines of the product-analytics file, as their "properties" objects.
    [[nodiscard]] std::vector<EventLine> userProperties() const {
        // Lines of this type without a "properties" object are passed over, so the result lists
        // only the changes that carry property values.
        std::vector<EventLine> out;
        for (const EventLine& line : product())
            if (line["type"] == "user_properties" && line.contains("properties"))
                out.push_back(line["properties"]);
        return out;
    }

    game::testing::TempGameStats saved;
    engine::core::Application application;
    engine::rx::FrameStreams frames;
    std::shared_ptr<SdkStandIns> sdk = std::make_shared<SdkStandIns>(
        StandInSettings{}, saved.dir, std::make_shared<game::testing::ManualClock>(), frames);
    std::shared_ptr<ApplicationSessionService> sessions = std::make_shared<ApplicationSessionService>(application);
    std::shared_ptr<AnalyticsManager> manager = std::make_shared<AnalyticsManager>(
        AnalyticsManager::ProductAnalyticsSetup{sdk->ProductAnalytics(), "https://events.invalid/",
                                                "0123456789abcdef0123456789abcdef"},
        sessions);
    std::shared_ptr<AttributionAnalyticsBroadcaster> attribution =
        std::make_shared<AttributionAnalyticsBroadcaster>(sdk->Attribution(), "abcdefghijABCDEFGHIJ12");
};

LevelAnalyticPayload won(int level) {
    LevelAnalyticPayload payload;
    payload.SetLevel(level);
    payload.SetResultType(LevelResultType::Win);
    return payload;
}

// The product file gets every event, while the attribution file gets the level 5 milestone and not
// the level 10 one. A won level sends two events, "level_analytic" and then its milestone.
TEST(AnalyticsFanOut, MilestonesReachAttributionOnlyForTheEventsItFollows) {
    AnalyticsWorld world;
    GameAnalyticService game(world.manager);
    game.SendLevelAnalytic(won(10));
    game.SendLevelAnalytic(won(5));
    // Sends the same name by hand with properties, because the milestone from the game service has
    // none and could not show how values are written.
    world.manager->SendEvent(AnalyticsConstants::Networks, "Complete_level_5",
                             {{"level", 5}, {"name", std::string("x")}});

    std::vector<std::string> productNames;
    for (const EventLine& line : world.product())
        if (line["type"] == "event")
            productNames.push_back(line["name"]);
    EXPECT_THAT(productNames, ElementsAre("level_analytic", "Complete_level_10", "level_analytic", "Complete_level_5",
                                          "Complete_level_5"));
    const auto attributed = eventsNamed(world.attributed(), "Complete_level_5");
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_TRUE(attributed[0]["properties"].empty()) << "the milestone itself has no properties";
    // For attribution each value turns into a string holding its JSON text: the number 5 becomes
    // "5", and the string x keeps its quotes inside the string.
    EXPECT_EQ(attributed[1]["properties"], EventLine::parse(R"({"level":"5","name":"\"x\""})"))
        << "each value as its JSON text";
    EXPECT_TRUE(eventsNamed(world.attributed(), "Complete_level_10").empty());
}

// Neither network in this mask has a broadcaster here, so the event must not end up in the product
// file instead.
TEST(AnalyticsFanOut, AMaskWithoutABroadcasterSendsNothingAndASecondBroadcasterIsRefused) {
    AnalyticsWorld world;
    world.manager->SendEvent(AnalyticsNetwork::SecondaryAnalytics | AnalyticsNetwork::Editor, "start_level", {});
    EXPECT_TRUE(eventsNamed(world.product(), "start_level").empty());
    // A network keeps its first broadcaster. A second registration returns false, even for the
    // same object, and changes nothing.
    EXPECT_FALSE(world.manager->AddBroadcaster(AnalyticsNetwork::Attribution, world.attribution));
    EXPECT_EQ(world.manager->BroadcasterOf(AnalyticsNetwork::Attribution), world.attribution.get());
}

// Values keep their JSON types: 12.5 and 40 stay numbers and true stays a boolean. One
// SetProperties call makes one line, however many properties it holds.
TEST(AnalyticsUserProperties, GoToTheNetworksThatKeepThemAsTheirOwnTypes) {
    AnalyticsWorld world;
    world.manager->SetProperties({{"TotalTime", 12.5f}, {"GoldAmount", 40}});
    world.manager->SendProperty("Sound", true);
    world.manager->SendProperty(AnalyticsNetwork::ProductAnalytics, "Name", std::string("boat"));
    // Adds to the stored number instead of replacing it: 40 set above plus 2 gives the 42 checked
    // below. It makes no further entry in userProperties(), which is why only three are expected.
    world.manager->AddProperty("GoldAmount", 2);
    EXPECT_THAT(world.userProperties(),
                ElementsAre(EventLine::parse(R"({"TotalTime":12.5,"GoldAmount":40})"),
                            EventLine::parse(R"({"Sound":true})"), EventLine::parse(R"({"Name":"boat"})")));
    EXPECT_EQ(world.sdk->ProductAnalytics()->userProperties()["GoldAmount"], 42);
    EXPECT_TRUE(world.attributed().size() == 2u) << "attribution takes no user properties (init and start only)";
}

// The first background writes session_end and the first return writes the platform property. The
// second round adds no line, and the event sent afterwards opens a session before it is written
// itself. Returning alone therefore starts no session.
TEST(AnalyticsSessions, ABackgroundEndsTheSessionAndTheFirstReturnNamesThePlatform) {
    AnalyticsWorld world;
    for (int i = 0; i < 2; ++i) {
        world.application.pause(true);
        world.application.pause(false);
    }
    world.manager->SendEvent(AnalyticsNetwork::ProductAnalytics, "start_level", {});
    std::vector<std::string> kinds;
    for (const EventLine& line : world.product())
        kinds.push_back(line["type"]);
    // The second background finds the session ended already; the next event opens a new one.
    EXPECT_THAT(kinds,
                ElementsAre("init", "session_start", "session_end", "user_properties", "session_start", "event"));
    EXPECT_THAT(world.userProperties(), ElementsAre(EventLine::parse(R"({"PlatformProperty":"Android"})")));
}

// One attribution report as raw text, with the user properties it must lead to and a piece of log
// text that must occur in exactly one line.
struct ConversionCase {
    const char* name;
    const char* data;
    /// The user properties set, "" for none.
    const char* properties;
    const char* logged;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConversionData : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionData, BecomesUserPropertiesOncePerInstallation) {
    AnalyticsWorld world;
    game::testing::LogCapture log;
    // The logger is swapped only after the world is built, so lines from its construction are not
    // captured. It is put back before the checks, so a failed check cannot leave it replaced.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(log.logger);
    world.attribution->onConversionDataSuccess(GetParam().data);
    // A different report from the first in most cases: if it were applied after a non-organic one,
    // a second set of properties would appear.
    world.attribution->onConversionDataSuccess(R"({"af_status":"Organic"})"); // a later start: nothing
    spdlog::set_default_logger(previous);

    // An empty string starts with its terminating zero, so this test is false exactly for the
    // cases that expect no properties.
    if (*GetParam().properties)
        EXPECT_THAT(world.userProperties(), ElementsAre(EventLine::parse(GetParam().properties)));
    else
        EXPECT_THAT(world.userProperties(), IsEmpty());
    // The colon right after the name picks out the line that shows the incoming data. The error
    // line has " EXCEPTION" in that place and is not counted.
    EXPECT_EQ(log.linesWith("onConversionDataSuccess: ").size(), 1u) << "the later report is not even logged";
    EXPECT_EQ(log.linesWith(GetParam().logged).size(), 1u) << log.text.str();
    // Holds for the failing inputs too: a null or unreadable report uses up the one chance of the
    // installation just as a good one does.
    EXPECT_TRUE(world.saved.stats->IsUserInitialized());
}

// Missing fields are filled according to the status: "Unknown" for a non-organic install,
// "Organic" when the report is an empty object. If reading fails, all four fields become
// "Unknown", even when af_status itself was readable, as in KeyWithoutValue. A JSON null sets
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Installs, ConversionData,
    ::testing::Values(
        ConversionCase{"Organic", R"({"af_status":"Organic"})",
                       R"({"af_status":"Organic","media_source":"Organic","campaign":"Organic","af_ad":"Organic"})",
                       "info [Attribution] onConversionDataSuccess"},
        ConversionCase{"NonOrganic", R"({"af_status":"Non-organic","media_source":"x"})",
                       R"({"af_status":"Non-organic","media_source":"x","campaign":"Unknown","af_ad":"Unknown"})",
                       "info [Attribution] onConversionDataSuccess"},
        ConversionCase{"Empty", "{}",
                       R"({"af_status":"Unknown","media_source":"Organic","campaign":"Organic","af_ad":"Organic"})",
                       "info [Attribution] onConversionDataSuccess"},
        ConversionCase{"NoObject", "null", "", "warning [Attribution] ConversionData JSON == null"},
        ConversionCase{"Unreadable", "{not json",
                       R"({"af_status":"Unknown","media_source":"Unknown","campaign":"Unknown","af_ad":"Unknown"})",
                       "error [Attribution] onConversionDataSuccess EXCEPTION: "},
        ConversionCase{"KeyWithoutValue", R"({"af_status":"Non-organic","campaign":null})",
                       R"({"af_status":"Unknown","media_source":"Unknown","campaign":"Unknown","af_ad":"Unknown"})",
                       "error [Attribution] onConversionDataSuccess EXCEPTION: "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
