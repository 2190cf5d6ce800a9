// The game program as a player or a script starts it: its flags, its errors, and where a headless run keeps its
// progress.
#include "game/core/configuration/game_configuration.h"
#include "game/host/game_host.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// A sandbox standing in for the player's machine: its own home (so its own save folder) and its own temp folder.
class Sandbox {
public:
    explicit Sandbox(const std::string& name) : m_root(fs::temp_directory_path() / ("boat_rescue_cli_" + name)) {
        fs::remove_all(m_root);
        fs::create_directories(home());
        fs::create_directories(tmp());
    }
    ~Sandbox() { fs::remove_all(m_root); }

    [[nodiscard]] fs::path home() const { return m_root / "home"; }
    [[nodiscard]] fs::path tmp() const { return m_root / "tmp"; }
    /// The folder the game would use for a player's progress in this sandbox.
    [[nodiscard]] fs::path playerSaveFolder() const { return home() / ".local/share/BoatRescue"; }

    [[nodiscard]] ProgramRun run(const std::string& arguments) const {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME='" + home().string() +
                                    "' TMPDIR='" + tmp().string() + "' '" GAME_BINARY "' " + arguments + " 2>&1";
        ProgramRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

private:
    fs::path m_root;
};

int shippedLevels() {
    return static_cast<int>(game::loadGameConfiguration(game::defaultAssetsDir() / "config").levels.size());
}

struct BadFlag {
    const char* name;
    std::string arguments;
    std::string message;
};

void PrintTo(const BadFlag& flag, std::ostream* os) { *os << flag.arguments; }

class CommandLineErrors : public ::testing::TestWithParam<BadFlag> {};

TEST_P(CommandLineErrors, AreRefusedWithAShortMessage) {
    Sandbox sandbox(std::string("errors_") + GetParam().name);
    const ProgramRun run = sandbox.run("--headless " + GetParam().arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_LT(run.output.size(), 300u) << "one short line, not a wall of digits:\n" << run.output;
    EXPECT_EQ(run.output.find("Starting gameplay"), std::string::npos) << "no level was started:\n" << run.output;
}

const std::string kRange = "1.." + std::to_string(shippedLevels());

INSTANTIATE_TEST_SUITE_P(Flags, CommandLineErrors,
                         ::testing::Values(BadFlag{"LevelZero", "--level 0", "the levels are " + kRange},
                                           BadFlag{"LevelPastTheLast", "--level 9999", "the levels are " + kRange},
                                           BadFlag{"LevelNotANumber", "--level two", "the levels are " + kRange},
                                           BadFlag{"NegativeFrames", "--frames -5", "0 or more"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpNamesTheLevelRangeAndWhereAHeadlessRunKeepsItsProgress) {
    Sandbox sandbox("help");
    const ProgramRun run = sandbox.run("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--level N:" + kRange), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("NONNEGATIVE"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("temporary folder"), std::string::npos) << run.output;
}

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
    const fs::path dataDir = sandbox.home() / "run";
    const ProgramRun run = sandbox.run("--headless --frames 30 --data-dir '" + dataDir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(dataDir / "settings.json"));
    EXPECT_FALSE(fs::exists(sandbox.playerSaveFolder()));
}

} // namespace
