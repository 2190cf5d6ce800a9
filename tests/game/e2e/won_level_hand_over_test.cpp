// End-to-end: a level won while play goes on (animals still on the water) hands the next level a boat that can
// finish its rules. The soak player plays level 10 and the level after it.
#include "autopilot.h"
#include "saved_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;

constexpr int kWonLevel = 10;
// Far more than either level takes with the soak player; a boat that can no longer finish a rule never ends it.
constexpr int kFramesPerLevel = 60 * 60 * 3;

int levelNumber(GameHost& host) {
    GameEntity* level = host.levelEntity();
    return level && level->hasLevelConfiguration() && level->levelConfiguration().Value
               ? level->levelConfiguration().Value->level
               : 0;
}

struct HandOverCase {
    const char* name;
    std::uint32_t seed;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class WonLevelHandOver : public ::testing::TestWithParam<HandOverCase> {};

// The soak player's own run: after the win it decides a rule on the seats the boat still has open.
TEST_P(WonLevelHandOver, TheLevelAfterTheWinEndsToo) {
    game_test::SavedRun run(std::string("hand_over_") + GetParam().name);
    HostOptions options = run.options(kWonLevel);
    options.seed = GetParam().seed;
    GameHost host(options);
    ScriptedPlayer player(host, GetParam().seed);
    player.attach();
    host.start();

    ASSERT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() == 1; }));
    ASSERT_EQ(player.tally().wins, 1);
    ASSERT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return levelNumber(host) == kWonLevel + 1; }));
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() == 2; }))
        << "level " << kWonLevel + 1 << " never ended";
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(SoakSeeds, WonLevelHandOver,
                         ::testing::Values(HandOverCase{"rule_failed_on_open_seats", 5},
                                           HandOverCase{"rule_fulfilled_on_open_seats", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
