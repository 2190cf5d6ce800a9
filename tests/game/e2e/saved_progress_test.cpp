// End-to-end: saved progress through the real host, as the next start or a killed process sees it on the disk.
#include "game/core/game/game_stat_service.h"
#include "game/host/scripted_player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

using namespace game;
namespace fs = std::filesystem;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Each test gets a data folder of its own, and every host built from options() works on it. A
// second host in the same test therefore starts from what the first one left on the disk.
class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("boat_rescue_saved_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an aborted run would otherwise be loaded as saved progress.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    HostOptions options() const {
        HostOptions o;
        o.online = true; // the same run with or without a network on this machine
        o.seed = 7;
        o.dataDir = dir;
        return o;
    }
    // The temporary stream closes at the end of the statement, so the text is complete on the disk
    // before a host is built.
    void writeSaved(const std::string& text) const { std::ofstream(dir / "settings.json") << text; }
    // Gives a null value when there is no file. Calling value() on that throws, so a missing file
    // fails the test instead of passing on a default.
    nlohmann::json onDisk() const {
        std::ifstream in(dir / "settings.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
    static int levelNumber(GameHost& host) {
        GameEntity* level = host.levelEntity();
        // -1 matches no level number, so a wait for a certain level simply goes on while no level
        // entity exists.
        return level ? level->levelConfiguration().Value->level : -1;
    }
    static GameStatService& stats(GameHost& host) { return *host.projectContainer().resolve<GameStatService>(); }
    static StatisticEntity* session(GameHost& host) {
        return host.contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
    }
    /// Plays by the rules until `done`, at most two minutes of game time.
    template <class Fn> static bool playUntil(GameHost& host, Fn&& done) {
        host.setInputScript([&host](long long) { return steerToNearestTarget(host); });
        for (int f = 0; f < 60 * 120; ++f) {
            host.runFrames(1);
            // Checked after every single frame, so the caller sees the state of the first frame in
            // which the condition held.
            if (done()) return true;
        }
        return false;
    }

    fs::path dir;
};

TEST_F(SavedProgress, PausingTheApplicationPutsTheSessionOnTheDisk) {
    GameHost host(options());
    host.start();
    ASSERT_TRUE(playUntil(host, [&] { return session(host) && session(host)->scoreAmount().Value > 0; }));
    // Read right before the pause with no frame in between, so the saved amount must match
    // exactly.
    const int gold = session(host)->scoreAmount().Value;
    host.application().pause(true);
    EXPECT_EQ(onDisk().value("GoldAmount", -1), gold);
    EXPECT_GT(onDisk().value("TotalTime", 0.0), 0.0);

    const std::string beforeResume = onDisk().dump();
    host.application().pause(false);
    EXPECT_EQ(onDisk().dump(), beforeResume) << "resuming writes nothing";
    host.shutdown();
}

TEST_F(SavedProgress, TheLargestSavedLevelReplaysTheLastLevel) {
    // The largest int: adding one to find the next level would overflow. Levels count from 1, so
    // the number of levels is also the last level's number.
    writeSaved(R"({"CompletedLevel": 2147483647})");
    GameHost host(options());
    host.start();
    ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 600));
    EXPECT_EQ(levelNumber(host), static_cast<int>(host.configuration().levels.size()));
    host.shutdown();
}

TEST_F(SavedProgress, GoldAtTheTopStaysThereThroughAWin) {
    // Seven below the largest int, so a win paying more than 7 gold must stop at 2147483647 rather
    // than wrap to a negative amount.
    writeSaved(R"({"GoldAmount": 2147483640})");
    GameHost host(options());
    host.start();
    ASSERT_TRUE(playUntil(host, [&] { return host.levelEntity() && host.levelEntity()->isWinPrepared(); }));
    host.runFrames(2);
    EXPECT_EQ(session(host)->scoreAmount().Value, kMaxInt);
    EXPECT_EQ(onDisk().value("GoldAmount", 0), kMaxInt);
    host.shutdown();
    // This host is never started, so the amount it reports comes from loading the file alone.
    GameHost next(options());
    EXPECT_EQ(next.projectContainer().resolve<GameStatService>()->GoldAmount(), kMaxInt);
    next.shutdown();
}

TEST_F(SavedProgress, ALevelThatContinuesByItselfSavesItsGoldButIsNotCompleted) {
    writeSaved(R"({"CompletedLevel": 2, "GoldAmount": 100})");
    // The copy lies beside the test's folder, not inside it, so TearDown doesn't reach it and the
    // test removes it at its end. It is also cleared first, because fs::copy fails on files that
    // already exist.
    const fs::path killed = dir.string() + "_killed";
    fs::remove_all(killed);
    {
        GameHost host(options());
        host.start();
        ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 600));
        ASSERT_EQ(levelNumber(host), 3);
        ASSERT_TRUE(host.runUntil([&] { return host.levelEntity()->isAutoContinueWithoutWinPopup(); }, 60))
            << "level 3 goes on by itself";
        ASSERT_TRUE(playUntil(host, [&] { return levelNumber(host) == 4; })) << "level 3 is won";
        const int gold = session(host)->scoreAmount().Value;
        // The run began with 100 gold, so anything above that was earned in level 3.
        ASSERT_GT(gold, 100);
        // What a kill during level 4 leaves on the disk.
        fs::copy(dir, killed);
        // Read in the same frame as the copy and before shutdown(), so whatever shutting down may
        // write is in neither.
        const nlohmann::json saved = onDisk();
        EXPECT_EQ(saved.value("CompletedLevel", -1), 2) << saved.dump();
        EXPECT_EQ(saved.value("GoldAmount", -1), gold) << "the gold of level 3 is saved";
        EXPECT_EQ(saved.value("CurrentHp", -1), stats(host).CurrentHP());
        EXPECT_GT(saved.value("TotalTime", 0.0), 0.0);
        host.shutdown();
    }
    HostOptions again = options();
    again.dataDir = killed;
    GameHost next(again);
    next.start();
    ASSERT_TRUE(next.runUntil([&] { return next.levelEntity() != nullptr; }, 600));
    EXPECT_EQ(levelNumber(next), 3) << "the next start plays level 3 again";
    // The new session begins with the gold that was loaded, including what level 3 paid, although
    // that level is played again.
    EXPECT_EQ(session(next)->scoreAmount().Value, stats(next).GoldAmount());
    next.shutdown();
    fs::remove_all(killed);
}

TEST_F(SavedProgress, OneUnusableSavedValueKeepsTheRestOfTheProgress) {
    // A boolean can't serve as a gold amount, while the values on either side of it are usable.
    // Completed level 3 leads to level 4.
    writeSaved(R"({"CompletedLevel": 3, "GoldAmount": true, "CurrentHp": 20})");
    GameHost host(options());
    host.start();
    ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 600));
    EXPECT_EQ(levelNumber(host), 4) << "the completed levels are kept";
    auto stats = host.projectContainer().resolve<GameStatService>();
    EXPECT_EQ(stats->CurrentHP(), 20);
    EXPECT_EQ(stats->GoldAmount(), 0) << "only the unusable value falls back to its default";
    EXPECT_TRUE(fs::exists(dir / "settings.json.corrupt-1")) << "the file as it was is kept aside";
    host.shutdown();
}

} // namespace
