// The soak runner's scripted player, on water set up to hold what it has to cope with.
#include "core/ecs/systems/level/level_test_data.h"
#include "e2e/level_helpers.h"
#include "e2e/saved_run.h"

#include "game/core/configuration/game_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/host/assets_location.h"
#include "game/host/game_host.h"
#include "game/host/scripted_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace game;

constexpr int kLevel = 12;

struct RestingParrotCase {
    const char* name;
    engine::Vector2 at;          // where the parrot rests, inside the walls
    engine::Vector2 lastHeading; // the way it last flew
};

void PrintTo(const RestingParrotCase& c, std::ostream* os) {
    *os << c.name;
}

/// The shipped game with level 12 holding a single parrot, spawned at `at`, and one rule that asks for it.
std::shared_ptr<const GameConfiguration> oneParrotLevel(engine::Vector2 at) {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    auto level = std::make_shared<LevelConfiguration>(*config->levels.at(kLevel - 1));
    level->levelElements = {testdata::placed(config->FindElement(ElementType::Parrot), 1, 1.5f)};
    level->gameRules = {testdata::rule({{ElementType::Parrot, 1}})};
    auto spawner = std::make_shared<SpawnerConfiguration>();
    spawner->spawnerConfigurationSO = config->spawnerConfigurations.at(0);
    spawner->overrideSpawnPosition = engine::Vector3{at.x, 0.0f, at.y};
    level->spawners = {spawner};
    config->levels.at(kLevel - 1) = level;
    return config;
}

class RestingParrot : public ::testing::TestWithParam<RestingParrotCase> {};

// A parrot that has landed rests where it came down and keeps the speed it flew at, though it no longer swims. The
// player sails for it where it lies, by open water and by the walls alike.
TEST_P(RestingParrot, IsSailedForWhereItRestsAndSeated) {
    const RestingParrotCase& c = GetParam();
    game_test::SavedRun run(std::string("resting_parrot_") + c.name);
    run.withSaved([](GameStatService& stats) { stats.SetCompletedLevel(kLevel - 1); });
    HostOptions options = run.options(kLevel);
    options.configuration = oneParrotLevel(c.at);
    GameHost host(options);
    ScriptedPlayer player(host, 6);
    player.attach();
    host.start();

    ElementEntity* parrot = nullptr;
    ASSERT_TRUE(host.runUntil(
        [&] {
            for (ElementEntity* e : GetEntitiesWithElementType(*host.contexts().element, ElementType::Parrot))
                if (e->isInWater() && e->hasPosition())
                    parrot = e;
            return parrot != nullptr;
        },
        60 * 20));
    // As after a flight: its full speed, on the heading it came down with.
    parrot->ReplaceVelocity(parrot->maxSpeed().Value);
    parrot->ReplaceMovementDirection(c.lastHeading.normalized());
    EXPECT_TRUE(host.runUntil([&] { return host.levelEntity() && host.levelEntity()->isWinCondition(); }, 60 * 60))
        << "the parrot was never seated; the boat is at " << game_test::boatOf(host)->position().Value.x << ", "
        << game_test::boatOf(host)->position().Value.z;
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Spots, RestingParrot,
                         ::testing::Values(RestingParrotCase{"OpenWater", {-2.5f, -3.5f}, {0.8f, 0.6f}},
                                           RestingParrotCase{"BySideWall", {4.2f, -4.4f}, {0.79f, 0.62f}},
                                           RestingParrotCase{"AgainstSideWall", {-4.47f, -2.5f}, {0.7f, 0.7f}},
                                           RestingParrotCase{"ByTopWall", {-1.7f, 7.3f}, {0.97f, 0.25f}},
                                           RestingParrotCase{"InCorner", {4.3f, -7.3f}, {-0.5f, -0.86f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two resting cats side by side, and a rule that asks for one at a time: the careful player keeps the other one of
// each pair outside its pull, so at first it sails for neither. Once nothing has happened for a while it takes the
// risk, and both are delivered.
TEST(ScriptedPlayerPatience, TakesATargetWithAnotherCloseByWhenNothingElseHappens) {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    auto level = std::make_shared<LevelConfiguration>(*config->levels.at(kLevel - 1));
    // Without an impulse of their own they come to rest where they are spawned.
    level->levelElements = {testdata::placed(config->FindElement(ElementType::Cat), 2, 0.0f)};
    level->gameRules = {testdata::rule({{ElementType::Cat, 1}})};
    level->spawners.clear();
    for (const float x : {1.5f, 2.7f}) {
        auto spawner = std::make_shared<SpawnerConfiguration>();
        spawner->spawnerConfigurationSO = config->spawnerConfigurations.at(0);
        spawner->overrideSpawnPosition = engine::Vector3{x, 0.0f, 5.0f};
        level->spawners.push_back(spawner);
    }
    config->levels.at(kLevel - 1) = level;

    game_test::SavedRun run("patience");
    run.withSaved([](GameStatService& stats) { stats.SetCompletedLevel(kLevel - 1); });
    HostOptions options = run.options(kLevel);
    options.configuration = config;
    GameHost host(options);
    ScriptedPlayer player(host, 3);
    player.attach();
    host.start();
    EXPECT_TRUE(host.runUntil([&] { return host.levelEntity() && host.levelEntity()->isWinCondition(); }, 60 * 90))
        << "the boat is at " << game_test::boatOf(host)->position().Value.x << ", "
        << game_test::boatOf(host)->position().Value.z;
    host.shutdown();
}

} // namespace
