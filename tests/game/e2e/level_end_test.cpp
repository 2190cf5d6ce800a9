// End-to-end level endings with their saved results: a win carries the next run to the next level, a broken boat
// loses, a pirate boarding pauses the level and is counted; each outcome is on the disk before the game quits.
#include "autopilot.h"
#include "core/ecs/systems/level/level_test_data.h"
#include "saved_run.h"

#include "game/core/configuration/game_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/core/game/game_stat_service.h"
#include "game/host/assets_location.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace {

using namespace game;
using game_test::playUntil;

using game_test::SavedRun;

TEST(LevelEnd, AWinIsSavedAndTheNextRunStartsAtTheNextLevel) {
    SavedRun run("win");
    int goldAfterWin = 0;
    {
        GameHost host(run.options());
        host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
        host.start();
        ASSERT_TRUE(playUntil(host, 60 * 120, [&] {
            GameEntity* level = host.levelEntity();
            return level && level->isWinCondition();
        }));
        host.runFrames(120); // the win is prepared and carried out
        StatisticEntity* session =
            host.contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
        ASSERT_NE(session, nullptr);
        goldAfterWin = session->scoreAmount().Value;
        EXPECT_GT(goldAfterWin, 0) << "right deliveries pay gold";
        const nlohmann::json saved = run.onDisk();
        ASSERT_TRUE(saved.is_object()) << "the win is on the disk while its popup is up";
        EXPECT_EQ(saved.value("CompletedLevel", 0), 1);
        EXPECT_EQ(saved.value("GoldAmount", 0), goldAfterWin);
        host.shutdown(); // quitting saves the session
    }
    run.withSaved([&](GameStatService& stats) {
        EXPECT_EQ(stats.CompletedLevel(), 1);
        EXPECT_EQ(stats.GoldAmount(), goldAfterWin);
    });
    GameHost next(run.options());
    next.start();
    ASSERT_TRUE(next.runUntil([&] { return next.levelEntity() != nullptr; }, 10));
    EXPECT_EQ(next.levelEntity()->levelConfiguration().Value->level, 2);
    StatisticEntity* session = next.contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->scoreAmount().Value, goldAfterWin) << "the session starts from the saved gold";
    next.shutdown();
}

TEST(LevelEnd, WrongDeliveriesBreakTheBoatAndTheLossIsSaved) {
    SavedRun run("lose");
    run.withSaved([](GameStatService& stats) { stats.SetCurrentHP(2); });
    {
        GameHost host(run.options(1));
        // The careless player: always the nearest animal the rule does not ask for.
        host.setInputScript([&host](long long) {
            return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
        });
        host.start();
        ASSERT_TRUE(playUntil(host, 60 * 120, [&] {
            GameEntity* level = host.levelEntity();
            return level && level->isLoseCondition();
        }));
        ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
        ASSERT_NE(boat, nullptr);
        EXPECT_TRUE(boat->isMakeBroken());
        EXPECT_LE(boat->health().Value, 0);
        host.runFrames(10);
        EXPECT_TRUE(host.levelEntity()->isPause()) << "the lose outcome holds the game";
        const nlohmann::json saved = run.onDisk();
        ASSERT_TRUE(saved.is_object()) << "the loss is on the disk while its popup is up";
        EXPECT_EQ(saved.value("CurrentHp", -1), 0);
        EXPECT_GT(saved.value("TotalHPLose", 0), 0);
        host.shutdown();
    }
    run.withSaved([](GameStatService& stats) {
        EXPECT_EQ(stats.CurrentHP(), 0);
        EXPECT_EQ(stats.CompletedLevel(), 0);
    });
}

TEST(LevelEnd, APirateBoardingPausesTheLevelAndCountsTheBlackCat) {
    SavedRun run("pirate");
    run.withSaved([](GameStatService& stats) { stats.SetGoldAmount(100000); }); // enough to meet pirates
    {
        GameHost host(run.options(9));
        // Plays carefully by the rules (pirates come after rules fulfilled in a row) until pirates appear, and sails
        // into them.
        host.setInputScript([&host](long long) -> std::optional<engine::Vector2> {
            if (auto pirate = game_test::steerToNearest(
                    host, [](ElementType type, bool) { return type == ElementType::Cat_PIRATE; }))
                return pirate;
            if (auto target = game::steerToTargetAvoidingOthers(host, 4.0f)) return target;
            return std::nullopt;
        });
        host.start();
        const bool boarded = playUntil(host, 60 * 180, [&] {
            StatisticEntity* session =
                host.contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
            return session && session->hasBlackCatCatched() && session->blackCatCatched().Value > 0;
        });
        ASSERT_TRUE(boarded) << "a pirate reached the boat";
        host.runFrames(2);
        EXPECT_TRUE(host.levelEntity()->isPause()) << "the boarding waits for the player's choice";
        EXPECT_GE(run.onDisk().value("BlackCatCount", 0), 1) << "the black cat is on the disk before any choice";
        host.shutdown();
    }
    run.withSaved([](GameStatService& stats) { EXPECT_GE(stats.BlackCatCount(), 1); });
}

// A last rule counts the animals still to come. Here the dog comes first and is delivered; no rule can be met
// after it (three cats asked for, two in the level), so the last rule asks for the two cats, which the spawner
// brings one by one, a reload apart. While nothing is on the water the boat keeps its free seats for them, and the
// level ends once both are seated.
TEST(LevelEnd, ALastRuleWaitsForTheAnimalStillToBeSpawned) {
    constexpr int kLevel = 12;
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    auto level = std::make_shared<LevelConfiguration>(*config->levels.at(kLevel - 1));
    level->levelElements = {testdata::placed(config->FindElement(ElementType::Dog), 1, 1.0f),
                            testdata::placed(config->FindElement(ElementType::Cat), 2, 1.0f)};
    level->gameRules = {testdata::rule({{ElementType::Dog, 1}}), testdata::rule({{ElementType::Cat, 3}})};
    auto spawner = std::make_shared<SpawnerConfiguration>();
    spawner->spawnerConfigurationSO = config->spawnerConfigurations.at(0);
    spawner->overrideSpawnReloadTicks = 60 * 8;
    level->spawners = {spawner};
    config->levels.at(kLevel - 1) = level;

    SavedRun run("last_rule_waits");
    run.withSaved([](GameStatService& stats) { stats.SetCompletedLevel(kLevel - 1); });
    HostOptions options = run.options(kLevel);
    options.configuration = config;
    GameHost host(options);
    ScriptedPlayer player(host, 1); // waits off the spawn point while nothing it needs is on the water
    player.attach();
    host.start();
    ASSERT_TRUE(playUntil(host, 60 * 60, [&] { return host.levelEntity() && host.levelEntity()->isLastRule(); }));
    EXPECT_LT(GetEntitiesWithElementType(*host.contexts().element, ElementType::Cat).size(), 2u)
        << "the last rule comes while a cat is still to be spawned";
    EXPECT_TRUE(playUntil(host, 60 * 60, [&] { return host.levelEntity()->isWinCondition(); }))
        << "the cats were never both seated";
    host.shutdown();
}

} // namespace
