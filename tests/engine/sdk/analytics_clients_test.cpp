// The local analytics services: product analytics keeps sessions and user properties, attribution reports the
// install once per start and writes its events' values as text.
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/product_analytics_client.h"
#include "engine/sdk/reachability.h"
#include "sdk_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::sdk::Json;
using engine::sdk::JsonLinesLog;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// A scratch event file named after the process, so test processes running side by side do not
// share one. Leftovers are removed first because the log appends. Two of these alive in one
// process would use the same path, so a test holds one at a time.
struct EventFile {
    EventFile() : path(fs::temp_directory_path() / ("analytics_client_" + std::to_string(::getpid()) + ".jsonl")) {
        fs::remove(path);
    }
    ~EventFile() { fs::remove(path); }
    // Each call builds a new log on the same path, with a clock of its own.
    [[nodiscard]] std::shared_ptr<JsonLinesLog> log() const {
        return std::make_shared<JsonLinesLog>(path, std::make_shared<sdk_test::HandClock>());
    }
    // Reads the file afresh on each call, so a test sees what has reached the disk so far. A line
    // that is not valid JSON makes parse throw, which fails the test.
    [[nodiscard]] std::vector<Json> lines() const {
        std::vector<Json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            out.push_back(Json::parse(line));
        return out;
    }
    /// The "type" of each line, with the event's name where it has one.
    [[nodiscard]] std::vector<std::string> kinds() const {
        // An event line gives, for example, "event level_analytic", while a line without a name
        // gives its bare type, such as "init".
        std::vector<std::string> out;
        for (const Json& line : lines())
            out.push_back(line["type"].get<std::string>() +
                          (line.contains("name") ? " " + line["name"].get<std::string>() : ""));
        return out;
    }
    fs::path path;
};

TEST(ProductAnalyticsClient, AnEndedSessionReopensWithTheNextEventAndUserPropertiesAccumulate) {
    EventFile file;
    engine::sdk::ProductAnalyticsClient client(file.log());
    client.enableSessionEvents(true);
    client.init("0123456789abcdef0123456789abcdef");
    client.startSession();
    client.endSession();
    // The session has ended, so the client must open a new one before it writes the event:
    // session_start comes a second time, ahead of the event line.
    client.logEvent("level_analytic", Json{{"level", 2}});
    client.setUserProperty("GoldAmount", 10);
    // Numbers add up across integer and fraction: 10 + 5 + 2.5 = 17.5. Adding to a property that
    // has no value yet, as with the text below, simply sets it. Each call writes a line of its
    // own.
    client.addUserProperty("GoldAmount", 5);
    client.addUserProperty("GoldAmount", 2.5);
    client.addUserProperty("Platform", "desktop");
    EXPECT_THAT(file.kinds(),
                ElementsAre("init", "session_start", "session_end", "session_start", "event level_analytic",
                            "user_properties", "user_properties", "user_properties", "user_properties"));
    EXPECT_EQ(client.userProperties()["GoldAmount"], 17.5);
    EXPECT_EQ(client.userProperties()["Platform"], "desktop");
    // Index 4 is the event, after init, session_start, session_end and the reopened session_start.
    EXPECT_EQ(file.lines()[4]["properties"]["level"], 2);
}

// Records both possible answers to the install query, with a prefix to tell them apart. The
// app-open callbacks are ignored.
struct RecordingListener final : engine::sdk::ConversionListener {
    void onConversionDataSuccess(const std::string& data) override { heard.push_back("data " + data); }
    void onConversionDataFail(const std::string& error) override { heard.push_back("fail " + error); }
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
    std::vector<std::string> heard;
};

TEST(AttributionClient, ReportsTheInstallOnceAfterStartAndWritesItsEvents) {
    EventFile file;
    RecordingListener listener;
    // The configured answer is a pair: the conversion data and an optional error. Without an error
    // the data goes to the listener unchanged.
    engine::sdk::AttributionClient client({R"({"af_status":"Non-organic"})", std::nullopt}, file.log());
    client.init("abcdefghijABCDEFGHIJ12", "", &listener);
    client.update();
    EXPECT_TRUE(listener.heard.empty()) << "nothing before start";
    client.start();
    client.update();
    // A second update after start must not repeat the report, so the listener still holds one
    // entry.
    client.update();
    EXPECT_THAT(listener.heard, ElementsAre(R"(data {"af_status":"Non-organic"})"));
    client.sendEvent("Complete_level_5", {{"level", "5"}});
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["name"], "Complete_level_5");
    EXPECT_EQ(lines[2]["properties"]["level"], "5");
    // Searching for the first part of the key also catches a shortened copy of it.
    EXPECT_EQ(lines[0].dump().find("abcdefghij"), std::string::npos) << "the developer key stays out of the file";

    RecordingListener failing;
    // With an error set, the listener hears the failure and no data. The null log shows that the
    // client also works without an event file.
    engine::sdk::AttributionClient broken({"", "timeout"}, nullptr);
    broken.init("abcdefghijABCDEFGHIJ12", "", &failing);
    broken.start();
    broken.update();
    EXPECT_THAT(failing.heard, ElementsAre("fail timeout"));
}

TEST(Reachability, AForcedAnswerReplacesTheSystemsUntilItIsLifted) {
    // The second argument forces "unreachable" from the start, so the first check does not depend
    // on the machine's network.
    engine::sdk::Reachability reachability(std::make_shared<sdk_test::HandClock>(), false);
    EXPECT_FALSE(reachability.isReachable());
    reachability.force(true);
    EXPECT_TRUE(reachability.isReachable());
    reachability.force(std::nullopt);
    // Once lifted, the answer depends on the machine, so it is compared with the system's own and
    // not with a fixed value.
    EXPECT_EQ(reachability.isReachable(), engine::sdk::Reachability::systemReachable());
}

} // namespace
