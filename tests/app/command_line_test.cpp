// The game program as a player or a script starts it: its flags, its errors, and where a headless run keeps its
// progress.
#include "game/core/configuration/game_configuration.h"
#include "game/host/game_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means the command could not be started or did not exit normally. It also
// satisfies a check for "not 0", so tests that expect a refusal look for the message in the output
// as well.
struct ProgramRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// A sandbox standing in for the player's machine: its own home (so its own save folder) and its own temp folder.
class Sandbox {
public:
    // The folder name is fixed by `name`, so whatever an interrupted earlier run left there is
    // removed first, and tests that may run at the same time need different names. home() and
    // tmp() exist before the game starts.
    explicit Sandbox(const std::string& name) : m_root(fs::temp_directory_path() / ("boat_rescue_cli_" + name)) {
        fs::remove_all(m_root);
        fs::create_directories(home());
        fs::create_directories(tmp());
    }
    // Also runs when an ASSERT leaves the test early, so a failed test cleans up too. Copy
    // anything worth keeping out of the sandbox before it goes out of scope.
    ~Sandbox() { fs::remove_all(m_root); }

    [[nodiscard]] fs::path home() const { return m_root / "home"; }
    [[nodiscard]] fs::path tmp() const { return m_root / "tmp"; }
    /// The folder the game would use for a player's progress in this sandbox.
    [[nodiscard]] fs::path playerSaveFolder() const { return home() / ".local/share/BoatRescue"; }

    /// A copy of the game's assets in the sandbox, for a test to break.
    [[nodiscard]] fs::path copyOfTheAssets() const {
        // The constructor emptied the root, so the target does not exist yet. The copy has no
        // overwrite option, so a second call on the same sandbox would throw on the files already
        // there.
        const fs::path copy = m_root / "assets";
        fs::copy(game::defaultAssetsDir(), copy, fs::copy_options::recursive);
        return copy;
    }

    /// Runs the game; `environment` is put before it ("GAME_ASSETS_DIR=...").
    [[nodiscard]] ProgramRun run(const std::string& arguments, const std::string& environment = {}) const {
        // Without DISPLAY and WAYLAND_DISPLAY the game finds no desktop to open a window on.
        // XDG_DATA_HOME has to go because it would take precedence over HOME/.local/share, and the
        // check on playerSaveFolder() would look in the wrong place. `arguments` and `environment`
        // are pasted in unquoted, so callers put quotes around their own paths.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME='" + home().string() +
                                    "' TMPDIR='" + tmp().string() + "' " + environment + " '" GAME_BINARY "' " +
                                    arguments + " 2>&1";
        ProgramRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
        // The pipe is read to its end before this call, so the game can't block on a full pipe
        // while the test waits for it. pclose returns a wait status, not the exit code, and
        // WEXITSTATUS means something only after WIFEXITED has said yes.
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

private:
    fs::path m_root;
};

// Counts the levels in the configuration itself, so the expected range follows when levels are
// added or removed.
int shippedLevels() {
    return static_cast<int>(game::loadGameConfiguration(game::defaultAssetsDir() / "config").levels.size());
}

// `name` becomes part of both the test name and the sandbox folder, so it holds letters only;
// `message` is a fragment that the output must contain.
struct BadFlag {
    const char* name;
    std::string arguments;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and shows the flags in a failure, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const BadFlag& flag, std::ostream* os) { *os << flag.arguments; }

class CommandLineErrors : public ::testing::TestWithParam<BadFlag> {};

TEST_P(CommandLineErrors, AreRefusedWithAShortMessage) {
    Sandbox sandbox(std::string("errors_") + GetParam().name);
    // The case name is part of the sandbox name, so cases run in parallel do not delete each
    // other's folders.
    const ProgramRun run = sandbox.run("--headless " + GetParam().arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_LT(run.output.size(), 300u) << "one short line, not a wall of digits:\n" << run.output;
    EXPECT_EQ(run.output.find("Starting gameplay"), std::string::npos) << "no level was started:\n" << run.output;
}

// Built before main runs: with 40 levels it would read "1..40". A configuration that fails to load
// throws here and ends the test program before its first test.
const std::string kRange = "1.." + std::to_string(shippedLevels());

// The seed cases sit on both sides of the 32-bit range: -1 is just below it, and 4294967296 is
// 2^32, one above the largest value. LevelPastTheLast counts on there being fewer than 9999
// levels.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineErrors,
    ::testing::Values(BadFlag{"LevelZero", "--level 0", "the levels are " + kRange},
                      BadFlag{"LevelPastTheLast", "--level 9999", "the levels are " + kRange},
                      BadFlag{"LevelNotANumber", "--level two", "the levels are " + kRange},
                      BadFlag{"NegativeFrames", "--frames -5", "0 or more"},
                      BadFlag{"NegativeSeed", "--seed -1", "a whole number from 0 to 4294967295"},
                      BadFlag{"SeedPastThirtyTwoBits", "--seed 4294967296", "a whole number from 0 to 4294967295"},
                      BadFlag{"SeedNotANumber", "--seed one", "a whole number from 0 to 4294967295"}),
    [](const auto& info) { return std::string(info.param.name); });

// The help must spell out the ranges. NONNEGATIVE is the label CLI11 prints for its own check,
// which tells a player less than the numbers do.
TEST(CommandLine, HelpNamesTheLevelRangeAndWhereAHeadlessRunKeepsItsProgress) {
    Sandbox sandbox("help");
    const ProgramRun run = sandbox.run("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--level N:" + kRange), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--seed S:0..4294967295"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("NONNEGATIVE"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("temporary folder"), std::string::npos) << run.output;
}

TEST(CommandLine, ALevelAskedForFromALevelListThatFailsItsChecksNamesTheFault) {
    Sandbox sandbox("broken_levels");
    const fs::path assets = sandbox.copyOfTheAssets();
    const fs::path levelsFile = assets / "config" / "levels.json";
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(levelsFile));
    // The first entry is damaged while the run asks for level 2, so a fault in a level nobody
    // asked for must still stop the start.
    levels["levels"][0]["level"] = -5;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game reads it.
    std::ofstream(levelsFile) << levels.dump(2);
    const ProgramRun run = sandbox.run("--headless --level 2", "GAME_ASSETS_DIR='" + assets.string() + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("levels.json: /levels/0/level: value -5 is out of range"), std::string::npos)
        << run.output;
}

// One settings file holding a number beyond a double, whose largest value is about 1.8e308.
// `logged` is the line that must name the file and the place of that number.
struct OversizedNumber {
    const char* name;
    const char* file; // under the assets' config folder, or else in the data folder
    bool inAssets;
    std::string text;
    std::string logged;
    int level; // the level the run starts at
};

void PrintTo(const OversizedNumber& c, std::ostream* os) {
    *os << c.file << ": " << c.text;
}

class OversizedNumbers : public ::testing::TestWithParam<OversizedNumber> {};

// The run must succeed in spite of the number, and the level it starts at shows which other values
// survived.
TEST_P(OversizedNumbers, CostOnlyTheirOwnValueAndAreNamedWithTheirPlace) {
    const OversizedNumber& c = GetParam();
    Sandbox sandbox(std::string("oversized_") + c.name);
    const fs::path data = sandbox.home() / "run";
    fs::create_directories(data);
    std::string environment;
    if (c.inAssets) {
        const fs::path assets = sandbox.copyOfTheAssets();
        // Opening the stream truncates the copied file, so `text` replaces the shipped contents
        // completely.
        std::ofstream(assets / "config" / c.file) << c.text;
        environment = "GAME_ASSETS_DIR='" + assets.string() + "'";
    } else {
        std::ofstream(data / c.file) << c.text;
    }
    const ProgramRun run = sandbox.run("--headless --frames 30 --data-dir '" + data.string() + "'", environment);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto started = run.output.find("Starting gameplay pattern");
    // Has to be an ASSERT: with npos as the start, the substr below would throw.
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::string line = run.output.substr(started, run.output.find('\n', started) - started);
    // The level is the last word of the log line: a line ending in " 4" yields "4".
    EXPECT_EQ(line.substr(line.rfind(' ') + 1), std::to_string(c.level)) << line;
    EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    // "number overflow" is the JSON library's own parse error, which would mean that the whole
    // file had been given up.
    EXPECT_EQ(run.output.find("number overflow"), std::string::npos) << run.output;
}

const std::string kShippedSdk = R"({"ads": {"sdkKey": "k", "rewardedKey": "r", "interstitialKey": "i",
    "bannerKey": "b", "reloadRewardsTimeInterval": 1e309, "reloadInterstitialTimeInterval": 2},
    "productAnalytics": {"apiKey": "08f55d43124d1c7176404f12e64b0db8", "endpoint": "https://x.invalid/"},
    "attribution": {"devKey": "gnmLPe8Px3ETamsMl2wu7Z"}})";

// The Settings case proves the most: CompletedLevel 3 sits beside the bad Music value and must
// survive, so the run starts at level 4. The other two have no saved progress and start at 1.
INSTANTIATE_TEST_SUITE_P(
    Files, OversizedNumbers,
    ::testing::Values(
        OversizedNumber{"SdkSettings", "sdk.json", true, kShippedSdk,
                        "sdk.json: /ads/reloadRewardsTimeInterval: number out of range: 1e309; the default is used", 1},
        OversizedNumber{"StandIns", "sdk_stand_ins.json", false,
                        R"({"ads": {"duration_seconds": 0, "slow_load_seconds": -1e309}})",
                        "sdk_stand_ins.json: /ads/slow_load_seconds: number out of range: -1e309; the default is "
                        "used",
                        1},
        OversizedNumber{"Settings", "settings.json", false, R"({"CompletedLevel": 3, "Music": 1e309})",
                        "[Storage] \"Music\" (1e309 is out of range) falls back to its default", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The sandbox home starts empty, so the mere existence of the save folder would show that the run
// wrote there.
TEST(CommandLine, AHeadlessRunWithoutADataFolderLeavesThePlayersSaveAlone) {
    Sandbox sandbox("scratch");
    const ProgramRun run = sandbox.run("--headless --frames 30 --level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Starting gameplay pattern"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("progress is kept in " + sandbox.tmp().string()), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(sandbox.playerSaveFolder())) << "the player's save folder was touched";
    EXPECT_TRUE(fs::is_empty(sandbox.tmp())) << "the temporary folder is removed at exit";
}

TEST(CommandLine, AHeadlessRunWithADataFolderSavesThere) {
    Sandbox sandbox("data_dir");
    // The folder is deliberately not created here; the game has to make it before it can save.
    const fs::path dataDir = sandbox.home() / "run";
    const ProgramRun run = sandbox.run("--headless --frames 30 --data-dir '" + dataDir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(dataDir / "settings.json"));
    EXPECT_FALSE(fs::exists(sandbox.playerSaveFolder()));
}

} // namespace
