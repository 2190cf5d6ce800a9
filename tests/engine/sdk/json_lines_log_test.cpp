// Event files: one JSON line per record with its time first, appended across runs; a file that cannot be written
// is reported once and the caller goes on.
#include "engine/sdk/json_lines_log.h"
#include "engine/sdk/product_analytics_client.h"
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::sdk::Json;
using engine::sdk::JsonLinesLog;
namespace fs = std::filesystem;

// Clears the path but does not create the folder. Tests that place a file there themselves create
// it first; the others leave that to the log.
struct TempFolder {
    TempFolder() : path(fs::temp_directory_path() / ("json_lines_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// getline drops the line break and also returns a last line that has none, so a cut file looks
// whole here. A missing file gives an empty list.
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
        // The caller's own "time" is dropped in favour of the clock's, which also goes to the
        // front of the line. Otherwise the first line would carry "ignored".
        EXPECT_TRUE(log.append(Json{{"name", "first"}, {"time", "ignored"}}));
        clock->now += std::chrono::milliseconds(1500);
        EXPECT_TRUE(log.append(Json{{"name", "second"}}));
        EXPECT_EQ(linesOf(file).size(), 2u) << "each line is on the disk as soon as it is written";
    }
    // A second log on an existing file must add to it, not empty it: the first two lines stay and
    // a third follows.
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
    // These fail at different points: /dev/full can be opened but refuses the data, while the
    // second path has a regular file where a folder is needed, so the folder cannot be made.
    for (const fs::path& file : {fs::path("/dev/full"), folder.path / "blocker" / "log.jsonl"}) {
        JsonLinesLog log(file, std::make_shared<sdk_test::HandClock>());
        EXPECT_FALSE(log.append(Json{{"n", 1}}));
        // The second attempt fails like the first but adds no message, which is why each count
        // below is 1.
        EXPECT_FALSE(log.append(Json{{"n", 2}}));
        EXPECT_FALSE(log.healthy());
    }
    EXPECT_EQ(logged.count("Cannot write the event file /dev/full"), 1);
    EXPECT_EQ(logged.count("Cannot write the event file " + (folder.path / "blocker" / "log.jsonl").string() +
                           ": its folder cannot be made (Not a directory)"),
              1)
        << logged.text.str();
}

// Returns the bytes as they are, so the caller can see whether the last one is a line break, which
// reading by lines hides.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The "name" of every line, failing the test for a line that is no JSON object or a file that ends mid-line.
std::vector<std::string> namesOf(const fs::path& file) {
    const std::string text = readAll(file);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the file ends mid-line: " << text;
    std::vector<std::string> names;
    for (const std::string& line : linesOf(file)) {
        // With exceptions off, a broken line gives a discarded value, which is no object either.
        // The test then fails with the line's text, a "?" takes its place, and the remaining lines
        // are still examined. A bare number parses but is refused in the same way.
        const Json record = Json::parse(line, nullptr, false);
        EXPECT_TRUE(record.is_object()) << line;
        names.push_back(record.is_object() ? record.value("name", "") : "?");
    }
    return names;
}

// One way a file can end after an interrupted run, with what must be left of it. An empty `logged`
// means that nothing had to be mended and no message may appear.
struct LastLine {
    const char* name;
    std::string written;            // what the file holds after two whole lines
    std::vector<std::string> after; // the names of its lines once a record is added
    const char* logged;
};

void PrintTo(const LastLine& c, std::ostream* os) {
    *os << c.written;
}

class MendedLastLine : public ::testing::TestWithParam<LastLine> {};

TEST_P(MendedLastLine, IsEndedOrRemovedWhenTheFileIsOpened) {
    TempFolder folder;
    fs::create_directories(folder.path);
    const fs::path file = folder.path / "events.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        // The two whole lines must survive in each case. The tail is written without a line break,
        // as if the program had stopped there.
        out << R"({"time":"t","name":"one"})" << '\n' << R"({"time":"t","name":"two"})" << '\n' << GetParam().written;
    }
    sdk_test::DefaultLogCapture logged;
    JsonLinesLog log(file, std::make_shared<sdk_test::HandClock>());
    EXPECT_TRUE(log.append(Json{{"name", "next"}}));
    EXPECT_EQ(namesOf(file), GetParam().after);
    // Counts mending messages of any kind, so a case that expects one kind fails if a second
    // appears. Dereferencing `logged` tests its first character, which is the terminator for an
    // empty string.
    const int mended = logged.count("The event file");
    EXPECT_EQ(mended, *GetParam().logged ? 1 : 0) << logged.text.str();
    if (*GetParam().logged) {
        EXPECT_EQ(logged.count(GetParam().logged), 1) << logged.text.str();
    }

    // Opens the same file once more. Now that it ends with a line break there is nothing to mend,
    // so the message count must not rise.
    JsonLinesLog again(file, std::make_shared<sdk_test::HandClock>());
    EXPECT_TRUE(again.append(Json{{"name", "last"}}));
    auto withLast = GetParam().after;
    withLast.push_back("last");
    EXPECT_EQ(namesOf(file), withLast) << "a mended file stays whole";
    EXPECT_EQ(logged.count("The event file"), mended) << "and opens quietly";
}

// What decides is whether the tail is a whole JSON object. A half record is removed, a complete
// one lacking just its line break gets one and keeps "three", and 12 is removed because valid JSON
// that is no object is not a record.
INSTANTIATE_TEST_SUITE_P(
    Files, MendedLastLine,
    ::testing::Values(LastLine{"HalfARecord", R"({"time":"t","na)", {"one", "two", "next"}, "that line is removed"},
                      LastLine{"AWholeRecordWithoutItsLineBreak",
                               R"({"time":"t","name":"three"})",
                               {"one", "two", "three", "next"},
                               "the line is ended"},
                      LastLine{"ANumberIsNoRecord", "12", {"one", "two", "next"}, "that line is removed"},
                      LastLine{"NothingCut", "", {"one", "two", "next"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonLinesLog, AFileWithNoLineBreakAtAllLosesOnlyItsCutLine) {
    TempFolder folder;
    fs::create_directories(folder.path);
    const fs::path file = folder.path / "events.jsonl";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the log opens it. No earlier line break marks a place to cut back to, so the whole
    // content goes and "first" becomes the only line.
    std::ofstream(file, std::ios::binary) << std::string(10000, '{');
    JsonLinesLog log(file, std::make_shared<sdk_test::HandClock>());
    EXPECT_TRUE(log.append(Json{{"name", "first"}}));
    EXPECT_EQ(namesOf(file), std::vector<std::string>{"first"});
}

TEST(JsonLinesLog, AWriteThatFillsTheDiskLeavesNoHalfLine) {
    TempFolder folder;
    const fs::path file = folder.path / "events.jsonl";
    JsonLinesLog log(file, std::make_shared<sdk_test::HandClock>());
    // Also creates the folder, and leaves one whole line whose size is the point the failed write
    // must return to.
    ASSERT_TRUE(log.append(Json{{"name", "before"}}));
    const auto size = fs::file_size(file);
    {
        // The file may grow by 10 bytes only, as on a disk that is all but full.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the
        // process. The limit holds for the whole process, so the old one is kept and put back.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tight = saved;
        // Lowers just the soft limit, which an ordinary process may raise again up to the hard
        // one. The record's padding alone is 100 characters, so at most 10 bytes of its line fit
        // and the write stops partway.
        tight.rlim_cur = static_cast<rlim_t>(size + 10);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        // The result is kept and checked after the limit is restored, so that a failure report
        // written to a file is not cut by the same limit.
        const bool written = log.append(Json{{"name", "cut"}, {"padding", std::string(100, 'x')}});
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(fs::file_size(file), size) << "the part of the line that was written is taken back";
    // One failed write does not shut the log down. Had the partial line stayed, this record would
    // have been glued to it and namesOf would fail.
    EXPECT_TRUE(log.append(Json{{"name", "after"}})) << "the disk has room again";
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"before", "after"}));
}

// Looks for the key in both places it could leak to, the event file and the program's log, with
// the client's logging switched on.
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
        // A malformed key is refused with a message that gives the reason but must not quote the
        // text, since a mistyped key may still be a secret.
        client.init("NOT-A-KEY-but-a-secret");
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that events were written at all; an empty file would pass the next check without
    // proving anything.
    EXPECT_NE(text.find("start_level"), std::string::npos);
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(logged.count(key), 0);
    EXPECT_EQ(logged.count("NOT-A-KEY"), 0);
    EXPECT_EQ(logged.count("the API key is not 32 lowercase hexadecimal characters"), 1);
}

} // namespace
