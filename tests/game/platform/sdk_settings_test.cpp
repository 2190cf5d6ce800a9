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

// The log capture is created before loading, so anything logged while the config is read ends up
// in it. Empty text therefore means that neither the file nor any of its values led to a message.
TEST(SdkSettings, TheShippedKeysAreWellFormedAndLoadQuietly) {
    game::testing::DefaultLogCapture logged;
    const SdkSettings settings = loadSdkSettings(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "config");
    EXPECT_THAT(logged.text.str(), IsEmpty());
    // The clients' own checks are used here, so the test follows whatever form the clients accept.
    // The advertising keys have no such check and only need to be non-empty.
    EXPECT_TRUE(engine::sdk::ProductAnalyticsClient::isWellFormedApiKey(settings.productAnalyticsApiKey));
    EXPECT_TRUE(engine::sdk::AttributionClient::isWellFormedDevKey(settings.attributionDevKey));
    EXPECT_FALSE(settings.ads.sdkKey.empty());
    EXPECT_FALSE(settings.ads.rewardedKey.empty());
    EXPECT_FALSE(settings.ads.interstitialKey.empty());
    EXPECT_THAT(settings.productAnalyticsEndpoint, ::testing::StartsWith("https://"));
}

// One broken sdk.json: text is the whole file and logged is a part the log has to contain. The
// name becomes both a folder name and a test name suffix, so it has to be unique and made of
// letters, digits or underscores.
struct SdkFileCase {
    const char* name;
    const char* text;
    const char* logged;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw pointers.
void PrintTo(const SdkFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSdkFiles : public ::testing::TestWithParam<SdkFileCase> {};

// Each text carries a key that starts with "secret-value", so searching for that common part also
// catches a message that quotes only a piece of the file.
TEST_P(BrokenSdkFiles, NameTheirPlaceButNeverTheKeys) {
    // The process id keeps test processes running side by side apart, and the case name does the
    // same for cases within one process.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sdk_settings_" + std::to_string(::getpid()) + "_" + GetParam().name);
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / SdkSettings::kFileName) << GetParam().text;
    game::testing::DefaultLogCapture logged;
    const SdkSettings settings = loadSdkSettings(dir);
    EXPECT_THAT(logged.text.str(), HasSubstr(GetParam().logged));
    EXPECT_THAT(logged.text.str(), ::testing::Not(HasSubstr("secret-value")));
    // None of the texts holds a usable endpoint: it is absent, a number or out of range. The field
    // has to stay empty in each case.
    EXPECT_TRUE(settings.productAnalyticsEndpoint.empty());
    std::filesystem::remove_all(dir);
}

// The largest double is about 1.8e308, so 1e309 is correct JSON syntax but has no value, and it
// gets its own message instead of "not valid JSON". The two truncated texts name apiKey, the last
// key reached before the text ended. The expected parts stop at "byte", so the exact offset is
// left open.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSdkFiles,
    ::testing::Values(
        SdkFileCase{"WrongType", R"({"productAnalytics": {"apiKey": "secret-value-1", "endpoint": 7}})",
                    "sdk.json: /productAnalytics/endpoint: expected a string"},
        SdkFileCase{"CutShort", R"({"productAnalytics": {"apiKey": "secret-value-1" )",
                    "sdk.json: /productAnalytics/apiKey: not valid JSON at byte"},
        SdkFileCase{"UnclosedString", R"({"productAnalytics": {"apiKey": "secret-value-1)",
                    "sdk.json: /productAnalytics/apiKey: not valid JSON at byte"},
        SdkFileCase{"NumberBeyondADouble", R"({"productAnalytics": {"apiKey": "secret-value-1", "endpoint": 1e309}})",
                    "sdk.json: /productAnalytics/endpoint: number out of range: 1e309; the default is used"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bad number stands first and has good values after it, in its own section and in another one.
// Reading has to go on past it: 7 and "abc" arrive although -1e309 is refused.
TEST(SdkSettings, ANumberBeyondADoubleCostsOnlyItsOwnValue) {
    game::testing::DefaultLogCapture logged;
    const auto dir = std::filesystem::temp_directory_path() / ("sdk_settings_kept_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / SdkSettings::kFileName)
        << R"({"ads": {"reloadRewardsTimeInterval": -1e309, "reloadInterstitialTimeInterval": 7},
               "attribution": {"devKey": "abc"}})";
    const SdkSettings settings = loadSdkSettings(dir);
    // Comparing with a freshly built SdkSettings keeps the default's value out of the test, so
    // changing the default does not break it.
    EXPECT_EQ(settings.reloadRewardsTimeInterval, SdkSettings{}.reloadRewardsTimeInterval);
    EXPECT_EQ(settings.reloadInterstitialTimeInterval, 7.0f);
    EXPECT_EQ(settings.attributionDevKey, "abc");
    EXPECT_THAT(logged.text.str(), HasSubstr("sdk.json: /ads/reloadRewardsTimeInterval: number out of range: -1e309"));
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

// The text is parsed directly, without a folder. The file name is handed in as an argument and
// stands at the start of each expected message.
TEST_P(StandInSettingsErrors, AreLoggedWithTheirPointerAndCostOnlyTheirOwnValue) {
    game::testing::DefaultLogCapture logged;
    const StandInSettings settings = parseStandInSettings(GetParam().text, StandInSettings::kFileName);
    EXPECT_THAT(logged.text.str(), HasSubstr(GetParam().logged));
    // No case supplies a valid load, show or online value, so these three can be compared with the
    // defaults for every case, including those whose fault lies elsewhere.
    const StandInSettings defaults;
    EXPECT_EQ(settings.ads.load, defaults.ads.load);
    EXPECT_EQ(settings.ads.show, defaults.ads.show);
    EXPECT_EQ(settings.online, defaults.online);
    // Only texts with a good duration next to the bad value match this search. The OutOfRange case
    // has -1 there and is skipped, as are the texts without a duration.
    if (std::string(GetParam().text).find("duration_seconds\": 2") != std::string::npos) {
        EXPECT_EQ(settings.ads.durationSeconds, 2.0) << "the good value next to the bad one is read";
    }
}

// Faults of the whole document are reported as "(root)", because the JSON pointer to it is an
// empty string. In the conversion data case the pointer ends in n/0, the first element of array n,
// so numbers nested in free-form data are checked too.
INSTANTIATE_TEST_SUITE_P(
    Files, StandInSettingsErrors,
    ::testing::Values(
        StandInCase{"NotJson", "{ads:", "sdk_stand_ins.json: (root): not valid JSON at byte"},
        StandInCase{"NoObject", "[1]", "sdk_stand_ins.json: (root): expected an object"},
        StandInCase{"NumberBeyondADouble", R"({"ads": {"slow_load_seconds": 1e309, "duration_seconds": 2}})",
                    "sdk_stand_ins.json: /ads/slow_load_seconds: number out of range: 1e309; the default is used"},
        StandInCase{"NumberBeyondADoubleInsideConversionData",
                    R"({"attribution": {"conversion_data": {"af_status": "Organic", "n": [1e999]}}})",
                    "sdk_stand_ins.json: /attribution/conversion_data/n/0: number out of range: 1e999"},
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
    // The field is optional, and an empty optional is not equal to false, so this also proves that
    // the value was set.
    EXPECT_EQ(s.online, false);
    EXPECT_EQ(s.ads.load, engine::sdk::AdLoadOutcome::Slow);
    EXPECT_EQ(s.ads.slowLoadSeconds, 4.0);
    EXPECT_EQ(s.ads.show, engine::sdk::AdShowOutcome::Interrupted);
    EXPECT_EQ(s.ads.durationSeconds, 0.0);
    // The conversion data is kept as compact JSON text, not as separate fields: the space after
    // the colon in the input is gone.
    EXPECT_EQ(s.attribution.conversionData, R"({"af_status":"Non-organic"})");
    EXPECT_EQ(s.attribution.conversionError, "down");
}

// A run that keeps its own stand-in settings in memory (the soak runner's instant advertisements) gets them only
// where the data folder has none: a file there is the player's or the test's word and counts in whole.
TEST(StandInSettings, TheRunsOwnSettingsApplyOnlyWhereTheDataFolderHasNone) {
    const auto dir = std::filesystem::temp_directory_path() / ("stand_ins_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could still hold a settings file
    // and spoil the first half of the test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The two fields play different parts later: the file sets the duration, so 3 replaces 0, and
    // leaves online out, which would show up as true if the two sources were merged.
    StandInSettings own;
    own.ads.durationSeconds = 0.0;
    own.online = true;

    const StandInSettings withoutFile = loadStandInSettings(dir, own);
    EXPECT_EQ(withoutFile.ads.durationSeconds, 0.0);
    EXPECT_EQ(withoutFile.online, true);
    EXPECT_FALSE(std::filesystem::exists(dir / StandInSettings::kFileName)) << "nothing is written to keep them";

    std::ofstream(dir / StandInSettings::kFileName) << R"({"ads": {"duration_seconds": 3}})";
    const StandInSettings fromFile = loadStandInSettings(dir, own);
    EXPECT_EQ(fromFile.ads.durationSeconds, 3.0);
    EXPECT_EQ(fromFile.online, std::nullopt) << "left out of the file: the stand-ins' default, not the run's";
    std::filesystem::remove_all(dir);
}

} // namespace
