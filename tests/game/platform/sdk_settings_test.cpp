// Settings of the three services: the shipped keys are well formed, and a broken file or value is logged with the
// file and JSON pointer, never with a key, and costs only its own default.
#include "log_capture.h"

#include "engine/sdk/attribution_client.h"
#include "engine/sdk/product_analytics_client.h"
#include "game/platform/sdk_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using namespace game;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Captures the default logger while it lives.
struct Logged {
    Logged() { spdlog::set_default_logger(log.logger); }
    ~Logged() { spdlog::set_default_logger(previous); }
    [[nodiscard]] std::string text() const { return log.text.str(); }
    game::testing::LogCapture log;
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
};

TEST(SdkSettings, TheShippedKeysAreWellFormedAndLoadQuietly) {
    Logged logged;
    const SdkSettings settings = loadSdkSettings(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "config");
    EXPECT_THAT(logged.text(), IsEmpty());
    EXPECT_TRUE(engine::sdk::ProductAnalyticsClient::isWellFormedApiKey(settings.productAnalyticsApiKey));
    EXPECT_TRUE(engine::sdk::AttributionClient::isWellFormedDevKey(settings.attributionDevKey));
    EXPECT_FALSE(settings.ads.sdkKey.empty());
    EXPECT_FALSE(settings.ads.rewardedKey.empty());
    EXPECT_FALSE(settings.ads.interstitialKey.empty());
    EXPECT_THAT(settings.productAnalyticsEndpoint, ::testing::StartsWith("https://"));
}

TEST(SdkSettings, ABrokenFileNamesItsPlaceButNeverTheKeys) {
    const auto dir = std::filesystem::temp_directory_path() / ("sdk_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* text : {R"({"productAnalytics": {"apiKey": "secret-value-1", "endpoint": 7}})",
                             R"({"productAnalytics": {"apiKey": "secret-value-1" )"}) {
        std::ofstream(dir / SdkSettings::kFileName) << text;
        Logged logged;
        const SdkSettings settings = loadSdkSettings(dir);
        EXPECT_THAT(logged.text(), HasSubstr("sdk.json: "));
        EXPECT_THAT(logged.text(), ::testing::Not(HasSubstr("secret-value")));
        EXPECT_TRUE(settings.productAnalyticsEndpoint.empty());
    }
    std::filesystem::remove_all(dir);
}

struct StandInCase {
    const char* name;
    const char* text;
    const char* logged;
};

void PrintTo(const StandInCase& c, std::ostream* os) {
    *os << c.name;
}

class StandInSettingsErrors : public ::testing::TestWithParam<StandInCase> {};

TEST_P(StandInSettingsErrors, AreLoggedWithTheirPointerAndCostOnlyTheirOwnValue) {
    Logged logged;
    const StandInSettings settings = parseStandInSettings(GetParam().text, StandInSettings::kFileName);
    EXPECT_THAT(logged.text(), HasSubstr(GetParam().logged));
    const StandInSettings defaults;
    EXPECT_EQ(settings.ads.load, defaults.ads.load);
    EXPECT_EQ(settings.ads.show, defaults.ads.show);
    EXPECT_EQ(settings.online, defaults.online);
    if (std::string(GetParam().text).find("duration_seconds\": 2") != std::string::npos) {
        EXPECT_EQ(settings.ads.durationSeconds, 2.0) << "the good value next to the bad one is read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StandInSettingsErrors,
    ::testing::Values(
        StandInCase{"NotJson", "{ads:", "sdk_stand_ins.json: (JSON pointer \"\"): not valid JSON at byte"},
        StandInCase{"NoObject", "[1]", "sdk_stand_ins.json: (JSON pointer \"\"): expected an object"},
        StandInCase{"UnknownOutcome", R"({"ads": {"load": "sometimes", "duration_seconds": 2}})",
                    "sdk_stand_ins.json: /ads/load: expected \"success\", \"error\", \"no_fill\" or \"slow\""},
        StandInCase{"WrongType", R"({"ads": {"show": 3, "duration_seconds": 2}})", "sdk_stand_ins.json: /ads/show"},
        StandInCase{"OutOfRange", R"({"ads": {"duration_seconds": -1}})", "sdk_stand_ins.json: /ads/duration_seconds"},
        StandInCase{"OnlineNotABool", R"({"network": {"online": "no"}})", "sdk_stand_ins.json: /network/online"},
        StandInCase{"SectionNotAnObject", R"({"ads": 5})", "sdk_stand_ins.json: /ads: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandInSettings, AFullFileSetsEveryBehaviour) {
    const StandInSettings s = parseStandInSettings(
        R"({"network": {"online": false},
            "ads": {"load": "slow", "slow_load_seconds": 4, "show": "interrupted", "duration_seconds": 0},
            "attribution": {"conversion_data": {"af_status": "Non-organic"}, "conversion_error": "down"}})",
        StandInSettings::kFileName);
    EXPECT_EQ(s.online, false);
    EXPECT_EQ(s.ads.load, engine::sdk::AdLoadOutcome::Slow);
    EXPECT_EQ(s.ads.slowLoadSeconds, 4.0);
    EXPECT_EQ(s.ads.show, engine::sdk::AdShowOutcome::Interrupted);
    EXPECT_EQ(s.ads.durationSeconds, 0.0);
    EXPECT_EQ(s.attribution.conversionData, R"({"af_status":"Non-organic"})");
    EXPECT_EQ(s.attribution.conversionError, "down");
}

} // namespace
