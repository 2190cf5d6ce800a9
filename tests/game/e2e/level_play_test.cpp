// End-to-end: the headless host plays level 1 with a scripted joystick.
#include "autopilot.h"

#include "game/core/game/game_stat_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using namespace game;

// Plays level 1 from an emptied data directory with a joystick script that steers to the nearest
// target, and boils each run down to a plain result. Everything a test compares is copied out
// while the host is still up, so no test holds on to entities of a host that is gone. One test
// judges the outcome of a long run; the other plays one seed twice and compares the two results.
struct RunResult {
    int completed = 0;      // right deliveries of the level
    bool won = false;
    bool lost = false;
    int completedLevel = 0; // saved progress after the run
    std::string trace;      // boat positions every 60 frames
};

// Progress left by an earlier run under the same name would change where this one starts, so the
// directory is emptied first. Runs that must not share a save need different names, as det_a and
// det_b have.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("boat_rescue_e2e_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

RunResult playLevelOne(const std::string& name, std::uint32_t seed, int frames) {
    HostOptions options;
    options.seed = seed;
    options.level = 1;
    options.online = true;
    options.dataDir = freshDataDir(name);
    RunResult result;
    {
        GameHost host(options);
        host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
        host.start();
        std::ostringstream trace;
        for (int f = 0; f < frames; ++f) {
            // Single frames let the flags be read after each one. They latch: a win seen once
            // stays in the result even if the level later clears its own flag.
            host.runFrames(1);
            GameEntity* level = host.levelEntity();
            if (level && level->isWinCondition()) result.won = true;
            if (level && level->isLoseCondition()) result.lost = true;
            // 1200 frames give at most 20 samples, at frames 0, 60, 120 and so on; a sample is
            // skipped while there is no boat.
            if (f % 60 == 0) {
                if (auto* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
                    boat && boat->hasPosition())
                    trace << boat->position().Value << ';';
            }
        }
        for (StatisticEntity* s : host.contexts().statistic->getGroup(StatisticMatcher::CompletedAmount()))
            result.completed += s->completedAmount().Value;
        result.trace = trace.str();
        result.completedLevel = host.projectContainer().resolve<GameStatService>()->CompletedLevel();
        host.shutdown();
    }
    // The host has been destroyed with the block above, so it can no longer write here.
    std::filesystem::remove_all(options.dataDir);
    return result;
}

TEST(LevelPlay, ScriptedJoystickRescuesTheTargetsAndWinsLevelOne) {
    const RunResult run = playLevelOne("win", 7, 60 * 90);
    EXPECT_GT(run.completed, 0) << "elements were pulled in and delivered by the rule";
    EXPECT_TRUE(run.won);
    EXPECT_FALSE(run.lost);
    EXPECT_GE(run.completedLevel, 1) << "the win is saved";
}

TEST(LevelPlay, TheSameSeedAndInputGiveTheSameRun) {
    const RunResult a = playLevelOne("det_a", 11, 60 * 20);
    const RunResult b = playLevelOne("det_b", 11, 60 * 20);
    // Two runs that never had a boat would both give an empty trace and compare equal.
    EXPECT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.completed, b.completed);
}

} // namespace
