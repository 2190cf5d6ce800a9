/*
 * Checks the game's real configuration data rather than hand-made samples, so editing that data
 * can break these tests without any code change. The configuration is loaded once for the whole
 * suite, and the tests then only read it through the shared pointer. Some checks guard single
 * levels and elements, others look across the whole list for features that at least one level has
 * to use. The last test passes the loaded data to the services and confirms that they accept it
 * and return it unchanged.
 */
#include "config_fixture.h"

#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_service.h"
#include "game/core/configuration/parrot_behaviour_configurer.h"
#include "game/core/configuration/pirate_behaviour_configurer.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;

namespace {

class ShippedConfiguration : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the files are read a single
    // time. Tests must not modify the result, or the outcome of later ones would depend on the
    // order.
    static void SetUpTestSuite() {
        config = std::make_unique<GameConfiguration>(loadGameConfiguration(game::testing::shippedConfigDir()));
    }
    static void TearDownTestSuite() { config.reset(); }
    static std::unique_ptr<GameConfiguration> config;
};
// Stays null until SetUpTestSuite has run, so it must not be used from static initialisers or when
// test parameters are generated.
std::unique_ptr<GameConfiguration> ShippedConfiguration::config;

// The real element types, without None. The tests below use this as the full set, so a type added
// to the configuration has to be added here too.
constexpr ElementType kAllTypes[] = {ElementType::Cat,     ElementType::Cat_PIRATE, ElementType::Dog,
                                     ElementType::Hamster, ElementType::Raccoon,    ElementType::Piggy,
                                     ElementType::Panda,   ElementType::Parrot};

TEST_F(ShippedConfiguration, LevelsAreNumberedFromOneAndGetHarder) {
    // Rate-us asks from level 15 on after five wins in a run, and the milestones go up to level 20: a player must
    // be able to get there and beyond without replaying the last level.
    ASSERT_GE(config->levels.size(), 40u);
    // Below zero, so that the first level passes the comparison even with a difficulty of 0.
    float previous = -1.0f;
    for (std::size_t i = 0; i < config->levels.size(); ++i) {
        const LevelConfiguration& level = *config->levels[i];
        // Adds the level's name to each failure reported inside this iteration, as the checks
        // alone would not tell which level is meant.
        SCOPED_TRACE(level.levelName);
        EXPECT_EQ(level.level, static_cast<std::int32_t>(i + 1));
        EXPECT_FALSE(level.levelName.empty());
        // The ASSERT checks stop the test before missing data is used further down, while the
        // EXPECT checks let it go on and report more than one problem.
        ASSERT_FALSE(level.gameRules.empty());
        ASSERT_FALSE(level.levelElements.empty());
        ASSERT_NE(level.levelGoalSo, nullptr);
        // Strictly greater, so two neighbouring levels of equal difficulty fail as well. This
        // makes the last level the hardest, and the bound after the loop therefore covers the
        // whole list: difficulty / 100 + 1 stays below 2 only while the difficulty is under 100.
        EXPECT_GT(level.LevelDifficulty(), previous);
        previous = level.LevelDifficulty();
        for (const auto& rule : level.gameRules) {
            ASSERT_NE(rule->gameRule, nullptr);
            EXPECT_LE(rule->gameRule->TotalAmount(), kMaxElementsInRule);
            for (const auto& [type, amount] : rule->gameRule->scoreConditions) {
                // A type that a rule asks for has to be placed in the level, even with infinite
                // spawning; otherwise the rule could not be met.
                const LevelElementConfiguration* placed = level.FindLevelElement(type);
                ASSERT_NE(placed, nullptr) << toString(type);
                // With a finite supply, each condition must be covered by what is placed: a rule
                // asking for 3 cats fails on a level with 2. Infinite spawning lifts that limit,
                // so the amount is not compared.
                if (!level.Goal()->infinitySpawn) {
                    EXPECT_LE(amount, placed->amount) << toString(type);
                }
            }
        }
    }
    // The set-up speeds grow with difficulty: difficulty / 100 + 1 stays a gentle factor throughout.
    EXPECT_LT(config->levels.back()->LevelDifficulty() / 100.0f + 1.0f, 2.0f);
}

TEST_F(ShippedConfiguration, FirstLevelIsAGentleStart) {
    const LevelConfiguration& first = *config->levels.front();
    std::int32_t total = 0;
    for (const auto& element : first.levelElements) {
        const ElementType type = element->elementConfiguration->elementType;
        EXPECT_TRUE(type == ElementType::Cat || type == ElementType::Dog) << toString(type);
        total += element->amount;
    }
    EXPECT_LE(total, 6);
    // Has to be an ASSERT, because the next line indexes the first rule.
    ASSERT_EQ(first.gameRules.size(), 1u);
    EXPECT_TRUE(first.gameRules[0]->gameRule->IsSimpleRule());
    EXPECT_EQ(first.Goal()->levelGoalType, LevelGoalType::CLEAR_ELEMENTS);
    EXPECT_FALSE(first.Goal()->infinitySpawn);
    EXPECT_LT(first.LevelDifficulty(), config->levels[1]->LevelDifficulty());
}

// Walks through all levels once and gathers the kinds and options they use, then compares the
// result with the full range. Removing or changing a level can fail here if it was the last one to
// use some feature.
TEST_F(ShippedConfiguration, EveryKindIsUsed) {
    std::set<ElementType> placedTypes;
    std::set<LevelGoalType> goalTypes;
    std::set<YSpawnerType> yTypes;
    std::set<XSpawnerType> xTypes;
    bool simpleRule = false, compositeRule = false, infinity = false, autoLeveling = false, gridSpawners = false;
    bool positionOverride = false, reloadOverride = false, startOverride = false, readyOverride = false;
    for (const auto& level : config->levels) {
        for (const auto& element : level->levelElements) placedTypes.insert(element->elementConfiguration->elementType);
        // The conditional picks which of the two flags is assigned. Each is only ever set to true,
        // so one matching rule anywhere is enough.
        for (const auto& rule : level->gameRules) (rule->gameRule->IsSimpleRule() ? simpleRule : compositeRule) = true;
        goalTypes.insert(level->Goal()->levelGoalType);
        infinity = infinity || level->Goal()->infinitySpawn;
        autoLeveling = autoLeveling || level->Goal()->autoLeveling;
        // An empty spawner list is a valid choice and not missing data: the factory then lays out
        // its own grid.
        gridSpawners = gridSpawners || level->spawners.empty();
        for (const auto& spawner : level->spawners) {
            yTypes.insert(spawner->YSpawnerType());
            xTypes.insert(spawner->XSpawnerType());
            positionOverride = positionOverride || spawner->overrideSpawnPosition.has_value();
            reloadOverride = reloadOverride || spawner->overrideSpawnReloadTicks.has_value();
            startOverride = startOverride || spawner->overrideStartedTicks.has_value();
            readyOverride = readyOverride || spawner->overrideReadyOnStart.has_value();
        }
    }
    // Equality works both ways: it fails when a listed type is placed nowhere, and also when a
    // level places something outside the list, such as None.
    EXPECT_EQ(placedTypes, std::set<ElementType>(std::begin(kAllTypes), std::end(kAllTypes)));
    EXPECT_EQ(goalTypes, (std::set<LevelGoalType>{LevelGoalType::NONE, LevelGoalType::ONE_RULE_GOAL,
                                                  LevelGoalType::CLEAR_ELEMENTS}));
    // Only the number of distinct kinds is compared, so a kind newly used in the levels means
    // raising the figure here.
    EXPECT_EQ(yTypes.size(), 5u);
    EXPECT_EQ(xTypes.size(), 3u);
    EXPECT_TRUE(simpleRule && compositeRule);
    EXPECT_TRUE(infinity && autoLeveling);
    EXPECT_TRUE(gridSpawners) << "no level leaves the spawners to the factory's grid";
    EXPECT_TRUE(positionOverride && reloadOverride && startOverride && readyOverride);
}

TEST_F(ShippedConfiguration, ElementsAndTheirBehaviours) {
    // The size check goes together with the lookups below: as many entries as types, and each type
    // found, leaves no room for duplicates or extra elements.
    ASSERT_EQ(config->elements.size(), std::size(kAllTypes));
    for (ElementType type : kAllTypes) {
        const auto element = config->FindElement(type);
        ASSERT_NE(element, nullptr) << toString(type);
        ASSERT_NE(element->elementPhysicsConfiguration, nullptr);
        EXPECT_TRUE(element->isCollectable) << toString(type);
        EXPECT_FALSE(element->elementViewTemplate.empty());
    }
    EXPECT_EQ(config->FindElement(ElementType::None), nullptr);

    const auto parrot = config->FindElement(ElementType::Parrot);
    // The cast gives null both for a missing configurer and for one of another class, so this
    // single check covers both cases.
    EXPECT_NE(dynamic_cast<ParrotBehaviourConfigurer*>(parrot->BehaviourConfigurer()), nullptr);
    EXPECT_EQ(parrot->LastRulePripority(), 0);
    const auto pirate = config->FindElement(ElementType::Cat_PIRATE);
    const auto* pirateConfigurer = dynamic_cast<PirateBehaviourConfigurer*>(pirate->BehaviourConfigurer());
    ASSERT_NE(pirateConfigurer, nullptr);
    // The element has no separate figure of its own here: its priority must match the one in the
    // pirate configuration.
    EXPECT_EQ(pirate->LastRulePripority(), pirateConfigurer->Configuration()->lastRulePriority);
    EXPECT_GT(pirate->LastRulePripority(), 0); // pirates come last in a last rule
    EXPECT_GT(pirate->attack, 0);
    // Having no configurer is normal for an element without special behaviour, so callers have to
    // expect null.
    EXPECT_EQ(config->FindElement(ElementType::Cat)->BehaviourConfigurer(), nullptr);
}

TEST_F(ShippedConfiguration, ServicesReadTheLoadedValues) {
    const GameConfigurationService service(config->basicGameConfiguration);
    const BasicGameConfiguration& basic = *config->basicGameConfiguration;
    // Exact equality is right even for a float, since the service should pass the value on without
    // calculating.
    EXPECT_EQ(service.ExploseMaxSpeedIncreaseDelta(), basic.exploseDeltaSpeedIncrease);
    EXPECT_GE(service.MaxSpeed(), service.BaseMaxSpeed());
    EXPECT_GE(service.MaxScoreMultiplier(), service.BaseScoreMultiplier());

    // Construction is a check in itself: the service throws on null entries, gaps and repeated
    // numbers, which would fail the test here.
    const LevelService levels(config->levels);
    const auto last = static_cast<std::int32_t>(config->levels.size());
    // These compare pointers, so the service must return the very objects that were loaded. Asking
    // for one past the end gives the last level.
    EXPECT_EQ(levels.GetLevel(1), config->levels.front());
    EXPECT_EQ(levels.GetLevel(last + 1), config->levels.back());

    EXPECT_GT(config->boatConfiguration->maxHealth, 0);
    EXPECT_FALSE(config->spawnerConfigurations.empty());
}

} // namespace
