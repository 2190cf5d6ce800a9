// The soak runner's scripted player wins every shipped level: each level is started the way `--level N` starts
// it, from a fresh save, and played once with each seed of a fixed set until one of them wins. The player steers
// only through the on-screen joystick and taps the popups, so a level no seed wins is one that a long soak would
// replay without end.
#include "e2e/saved_run.h"

#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/host/assets_location.h"
#include "game/host/game_host.h"
#include "game/host/scripted_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;

// The seeds each level is tried with, one attempt each, in this order.
constexpr std::uint32_t kSeeds = 32;
// The soak runner's limit for an attempt: one that has not ended by then is stuck.
constexpr int kFramesPerAttempt = 60 * 60 * 10;

const std::shared_ptr<const GameConfiguration>& shipped() {
    static const auto configuration =
        std::make_shared<const GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    return configuration;
}

std::vector<int> shippedLevels() {
    std::vector<int> levels;
    for (const auto& level : shipped()->levels)
        levels.push_back(level->level);
    return levels;
}

class EveryShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryShippedLevel, IsWonOnTheFirstAttemptOfSomeSeed) {
    const int level = GetParam();
    std::string outcomes;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        game_test::SavedRun run("every_level_" + std::to_string(level) + "_" + std::to_string(seed));
        HostOptions options = run.options(level);
        options.seed = seed;
        options.configuration = shipped();
        options.standInsWithoutFile.ads.durationSeconds = 0.0; // as the soak runner plays them
        GameHost host(options);
        ScriptedPlayer player(host, seed);
        player.attach();
        host.start();
        int frames = 0;
        while (player.tally().levelsEnded() == 0 && frames < kFramesPerAttempt)
            frames += host.runFrames(1);
        if (player.tally().wins == 1) {
            EXPECT_EQ(player.lastEndedLevel(), level) << "the win is told as the level that was played";
            return;
        }
        outcomes += "\n  seed " + std::to_string(seed) + ": " + (player.tally().levelsEnded() ? "lost" : "not ended") +
                    " after " + std::to_string(frames) + " frames";
        host.shutdown();
    }
    ADD_FAILURE() << "no seed won level " << level << outcomes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

} // namespace
