// Event files: one JSON line per record with its time first, appended across runs; a file that cannot be written
// is reported once and the caller goes on.
#include "engine/sdk/json_lines_log.h"
#include "engine/sdk/product_analytics_client.h"
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::sdk::Json;
using engine::sdk::JsonLinesLog;
namespace fs = std::filesystem;

struct TempFolder {
    TempFolder() : path(fs::temp_directory_path() / ("json_lines_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(JsonLinesLog, WritesOneLinePerRecordWithItsTimeFirstAndAppendsAcrossRuns) {
    TempFolder folder;
    auto clock = std::make_shared<sdk_test::HandClock>();
    const fs::path file = folder.path / "events" / "log.jsonl";
    {
        JsonLinesLog log(file, clock);
        EXPECT_TRUE(log.append(Json{{"name", "first"}, {"time", "ignored"}}));
        clock->now += std::chrono::milliseconds(1500);
        EXPECT_TRUE(log.append(Json{{"name", "second"}}));
        EXPECT_EQ(linesOf(file).size(), 2u) << "each line is on the disk as soon as it is written";
    }
    JsonLinesLog again(file, clock);
    again.append(Json{{"name", "third"}});
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"time":"2024-03-01T00:00:00.000Z","name":"first"})");
    EXPECT_EQ(lines[1], R"({"time":"2024-03-01T00:00:01.500Z","name":"second"})");
    EXPECT_EQ(Json::parse(lines[2])["name"], "third");
}

TEST(JsonLinesLog, AFileThatCannotBeWrittenIsReportedOnceAndTheCallerGoesOn) {
    sdk_test::DefaultLogCapture logged;
    // A full disk, and a folder that cannot be made because a file stands in its place.
    TempFolder folder;
    fs::create_directories(folder.path);
    std::ofstream(folder.path / "blocker") << "x";
    for (const fs::path& file : {fs::path("/dev/full"), folder.path / "blocker" / "log.jsonl"}) {
        JsonLinesLog log(file, std::make_shared<sdk_test::HandClock>());
        EXPECT_FALSE(log.append(Json{{"n", 1}}));
        EXPECT_FALSE(log.append(Json{{"n", 2}}));
        EXPECT_FALSE(log.healthy());
    }
    EXPECT_EQ(logged.count("Cannot write the event file /dev/full"), 1);
    EXPECT_EQ(logged.count("Cannot write the event file " + (folder.path / "blocker" / "log.jsonl").string()), 1);
}

TEST(ProductAnalyticsEventFile, HoldsNoApiKey) {
    TempFolder folder;
    const fs::path file = folder.path / "product.jsonl";
    const std::string key = "0123456789abcdef0123456789abcdef";
    sdk_test::DefaultLogCapture logged;
    {
        engine::sdk::ProductAnalyticsClient client(
            std::make_shared<JsonLinesLog>(file, std::make_shared<sdk_test::HandClock>()));
        client.setServerUrl("https://example.invalid/");
        client.enableLogging(true);
        client.init(key);
        client.logEvent("start_level", Json{{"level", 1}});
        client.init("NOT-A-KEY-but-a-secret");
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("start_level"), std::string::npos);
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(logged.count(key), 0);
    EXPECT_EQ(logged.count("NOT-A-KEY"), 0);
    EXPECT_EQ(logged.count("the API key is not 32 lowercase hexadecimal characters"), 1);
}

} // namespace
