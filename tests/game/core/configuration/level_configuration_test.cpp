/*
 * Pins down how a level's difficulty is computed, how levels and rules answer lookups, and how
 * LevelService maps a requested number onto its list. The small builders fill in just the fields a
 * test depends on and leave the others at their defaults, so the expected figures can be worked
 * out by hand. What they build is held through shared pointers to const, which levels and services
 * then pass around. The tests share no state and can run in any order.
 */
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_service.h"

#include "core/ecs/systems/level/level_test_data.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

using namespace game;

namespace {

std::shared_ptr<const ElementConfiguration> element(ElementType type, float baseDifficulty) {
    auto config = std::make_shared<ElementConfiguration>();
    config->elementType = type;
    config->baseDifficulty = baseDifficulty;
    return config;
}

using testdata::placed;

// Two layers are needed because a level refers to GameRuleSo assets, and the asset in turn points
// at the GameRule that carries the conditions.
std::shared_ptr<const GameRuleSo> rule(std::vector<ScoreCondition> conditions) {
    auto asset = std::make_shared<GameRuleSo>();
    auto gameRule = std::make_shared<GameRule>();
    gameRule->scoreConditions = std::move(conditions);
    asset->gameRule = gameRule;
    return asset;
}

std::shared_ptr<const LevelConfiguration> numbered(std::int32_t number) {
    auto level = std::make_shared<LevelConfiguration>();
    level->level = number;
    return level;
}

// An element counts base x amount x its own factor: 2 x 4 x 1.5 = 12 for the cats, 1 x 3 x 2 = 6
// for the dogs. The sum is scaled to 18 x 0.7 / 4 = 3.15 at map scale 2, and the first rule adds 2
// x 0.25 x 5 = 2.5, which gives 5.65.
TEST(LevelDifficulty, CombinesElementsScaleAndOnlyTheFirstRule) {
    LevelConfiguration level;
    level.levelElements = {placed(element(ElementType::Cat, 2.0f), 4, 1.5f),
                           placed(element(ElementType::Dog, 1.0f), 3, 2.0f)};
    level.levelElementSize = 0.7f;
    level.mapScale = 2.0f;
    level.gameRules = {rule({{ElementType::Cat, 3}, {ElementType::Dog, 2}}), rule({{ElementType::Cat, 1}})};

    EXPECT_FLOAT_EQ(level.levelElements[0]->Difficulty(), 12.0f);
    EXPECT_FLOAT_EQ(level.levelElements[1]->Difficulty(), 6.0f);
    EXPECT_FLOAT_EQ(level.gameRules[0]->Difficulty(), 5.0f);
    EXPECT_NEAR(level.LevelDifficulty(), 5.65f, 1e-5f);

    // Swapping the rules changes the figure: only the first one counts.
    std::swap(level.gameRules[0], level.gameRules[1]);
    // With one cat required, the rule part shrinks to 0.5 and the total to 3.65. The factor 2
    // stays although this rule has a single condition, so it is not the number of conditions.
    EXPECT_NEAR(level.LevelDifficulty(), 3.15f + 2 * 0.25f * 1.0f, 1e-5f);
}

TEST(LevelDifficulty, LevelWithoutRulesCountsOnlyItsElements) {
    LevelConfiguration level;
    level.levelElements = {placed(element(ElementType::Cat, 1.0f), 2, 1.0f)};
    // Element size and map scale are not set here, so the expected 1.4 also depends on their
    // defaults; changing those breaks this test.
    EXPECT_NEAR(level.LevelDifficulty(), 2.0f * 0.7f, 1e-6f);
}

TEST(LevelConfiguration, FindLevelElementReturnsTheFirstEntryOfTheType) {
    LevelConfiguration level;
    // The amounts tell the two cat entries apart: 2 belongs to the earlier one, while 7 would mean
    // that a later duplicate had won.
    level.levelElements = {placed(element(ElementType::Dog, 1.0f), 1, 1.0f),
                           placed(element(ElementType::Cat, 1.0f), 2, 1.0f),
                           placed(element(ElementType::Cat, 1.0f), 7, 1.0f)};
    ASSERT_NE(level.FindLevelElement(ElementType::Cat), nullptr);
    EXPECT_EQ(level.FindLevelElement(ElementType::Cat)->amount, 2);
    EXPECT_EQ(level.FindLevelElement(ElementType::Parrot), nullptr);
}

TEST(GameRule, SimpleRuleAmountsAndName) {
    GameRule single{{{ElementType::Cat, 4}}};
    GameRule pair{{{ElementType::Cat, 3}, {ElementType::Dog, 1}}};
    EXPECT_TRUE(single.IsSimpleRule());
    EXPECT_FALSE(pair.IsSimpleRule());
    EXPECT_EQ(pair.AmountOf(ElementType::Dog), 1);
    EXPECT_EQ(pair.AmountOf(ElementType::Panda), 0);
    EXPECT_EQ(pair.TotalAmount(), 4);
    EXPECT_EQ(GameRuleSo::ToNameString(pair.scoreConditions), "Cat=3_Dog=1");
    // The name keeps the order of the conditions. Since Cat_PIRATE contains the separator itself,
    // the text cannot simply be split at underscores to get the conditions back.
    EXPECT_EQ(GameRuleSo::ToNameString({{ElementType::Dog, 1}, {ElementType::Cat_PIRATE, 2}}), "Dog=1_Cat_PIRATE=2");
    EXPECT_EQ(GameRuleSo::ToNameString({}), "");
}

TEST(LevelService, ClampsToTheNumberedRange) {
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;
    for (int n = 50; n >= 1; --n) levels.push_back(numbered(n)); // list order does not matter
    const LevelService service(levels);
    EXPECT_EQ(service.Count(), 50u);
    EXPECT_EQ(service.GetLevel(7)->level, 7);
    EXPECT_EQ(service.GetLevel(51)->level, 50);
    EXPECT_EQ(service.GetLevel(1000)->level, 50);
    EXPECT_EQ(service.GetLevel(0)->level, 1);
    EXPECT_EQ(service.GetLevel(-3)->level, 1);
    // The service hands out the shared objects, not copies.
    EXPECT_EQ(service.GetLevel(50).get(), levels.front().get());
}

TEST(LevelService, TheLevelAfterAnySavedNumberIsInTheList) {
    const LevelService service({numbered(1), numbered(2), numbered(3)});
    EXPECT_EQ(service.GetLevelAfter(0)->level, 1);
    EXPECT_EQ(service.GetLevelAfter(2)->level, 3);
    EXPECT_EQ(service.GetLevelAfter(3)->level, 3) << "the end of the list replays the last level";
    // One more than the largest int32 would overflow, which is undefined for signed numbers, so
    // the limit has to be dealt with before the increment.
    EXPECT_EQ(service.GetLevelAfter(std::numeric_limits<std::int32_t>::max())->level, 3);
    EXPECT_EQ(service.GetLevelAfter(std::numeric_limits<std::int32_t>::min())->level, 1);
}

TEST(LevelService, RejectsBadLists) {
    EXPECT_THROW(LevelService({numbered(1), numbered(2), numbered(2)}), std::invalid_argument);
    EXPECT_THROW(LevelService({numbered(1), numbered(3)}), std::invalid_argument);
    EXPECT_THROW(LevelService({numbered(1), nullptr}), std::invalid_argument);
    // An empty list is accepted at construction; the error comes with the first lookup, because
    // there is no level to clamp to.
    const LevelService empty({});
    EXPECT_THROW((void)empty.GetLevel(1), std::out_of_range);
}

} // namespace
