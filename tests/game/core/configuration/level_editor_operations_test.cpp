// The designers' operations on levels and rules: rule splits, replacing a rule's conditions, and the difficulty
// log lines of a level list.
#include "game/core/configuration/level_container.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

namespace game {
namespace {

// One case for the splitter: share out remaining over parts slots, zeros allowed. The order within
// expected matters, because the results are compared as a sequence and not as a set.
struct Split {
    const char* name;
    std::int32_t remaining;
    std::int32_t parts;
    std::vector<std::vector<std::int32_t>> expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as Split.
void PrintTo(const Split& split, std::ostream* os) {
    *os << split.name;
}

class GetAllDistributions : public ::testing::TestWithParam<Split> {};

TEST_P(GetAllDistributions, ListsEverySplitInOrder) {
    const Split& split = GetParam();
    // Working buffer for the split being built. It starts out empty to match the start index 0
    // passed below.
    std::vector<std::int32_t> current;
    std::vector<std::vector<std::int32_t>> results{{9}}; // results are appended to what is there
    GameRuleSo::GetAllDistributions(split.remaining, split.parts, current, 0, results);
    auto expected = split.expected;
    expected.insert(expected.begin(), {9});
    EXPECT_EQ(results, expected);
}

// Earlier slots count up from zero and the last one takes what is left, so 2 into 2 gives 0+2,
// 1+1, 2+0. A remainder of zero still yields one all-zero split, whereas no parts or a negative
// remainder yield nothing. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Splits, GetAllDistributions,
    ::testing::Values(Split{"TwoIntoTwo", 2, 2, {{0, 2}, {1, 1}, {2, 0}}}, Split{"ThreeIntoOne", 3, 1, {{3}}},
                      Split{"ZeroIntoThree", 0, 3, {{0, 0, 0}}},
                      Split{"TwoIntoThree", 2, 3, {{0, 0, 2}, {0, 1, 1}, {0, 2, 0}, {1, 0, 1}, {1, 1, 0}, {2, 0, 0}}},
                      Split{"NoParts", 2, 0, {}}, Split{"NegativeRemainder", -1, 2, {}}),
    [](const ::testing::TestParamInfo<Split>& info) { return std::string(info.param.name); });

class EditorLogTest : public ::testing::Test {
protected:
    EditorLogTest() : logger("editor", std::make_shared<spdlog::sinks::ostream_sink_st>(text)) {
        // Only level and message are written, without time or logger name, so the tests can
        // compare the whole output literally.
        logger.set_pattern("%l|%v");
    }
    // Must be declared before the logger: the sink keeps a reference to this stream, and members
    // are constructed in declaration order and destroyed in reverse.
    std::ostringstream text;
    spdlog::logger logger;
};

TEST_F(EditorLogTest, ScoreConditionsAreReplacedOnlyOnAnExistingRule) {
    GameRule rule{{{ElementType::Cat, 1}}};
    // The new conditions replace the old ones entirely. Appending them would give
    // Cat=1_Dog=2_Cat=1 instead. Success leaves the log empty, so the error below is the only text
    // in it.
    GameRuleSo::SetScoreConditionsViaReflection(&rule, {{ElementType::Dog, 2}, {ElementType::Cat, 1}}, logger);
    EXPECT_EQ(GameRuleSo::ToNameString(rule.scoreConditions), "Dog=2_Cat=1");
    EXPECT_EQ(text.str(), "");

    // A missing rule is reported through the logger and not by an exception, so the caller carries
    // on.
    GameRuleSo::SetScoreConditionsViaReflection(nullptr, {{ElementType::Dog, 2}}, logger);
    EXPECT_EQ(text.str(), "error|Не удалось найти приватное поле _scoreConditions в GameRule.\n");
}

TEST_F(EditorLogTest, DifficultyLinesOfElementsAndLevels) {
    auto cat = std::make_shared<ElementConfiguration>();
    cat->elementType = ElementType::Cat;
    cat->baseDifficulty = 2.0f;
    auto dog = std::make_shared<ElementConfiguration>();
    dog->elementType = ElementType::Dog;
    dog->baseDifficulty = 1.0f;
    auto rule = std::make_shared<GameRuleSo>();
    rule->gameRule = std::make_shared<GameRule>(GameRule{{{ElementType::Cat, 3}, {ElementType::Dog, 2}}});

    auto first = std::make_shared<LevelConfiguration>();
    first->level = 4;
    first->levelName = "Harbour";
    first->levelElements = {std::make_shared<LevelElementConfiguration>(LevelElementConfiguration{cat, 4, 1.5f}),
                            std::make_shared<LevelElementConfiguration>(LevelElementConfiguration{dog, 3, 2.0f})};
    first->gameRules = {rule};
    first->mapScale = 2.0f;
    // This copies the pointers, not what they point to: both levels share their elements and rule.
    // Only number and map scale differ, and the common name means the log lines are told apart by
    // number.
    auto second = std::make_shared<LevelConfiguration>(*first);
    second->level = 5;
    second->mapScale = 1.0f;

    for (const auto& element : first->levelElements)
        element->CalculateDifficulty(logger);
    // An element without a configuration must not crash the log; it reports type None and
    // difficulty 0.
    LevelElementConfiguration{}.CalculateDifficulty(logger);

    LevelContainer container;
    container.AddConfiguration(std::make_shared<LevelConfigurationSo>(first));
    // Neither a null asset nor one that holds no level is stored, which is why four additions
    // leave two entries and the log has no gaps.
    container.AddConfiguration(nullptr);
    container.AddConfiguration(std::make_shared<LevelConfigurationSo>()); // an asset without its level
    container.AddConfiguration(std::make_shared<LevelConfigurationSo>(second));
    ASSERT_EQ(container.LevelConfigurations().size(), 2u);
    container.ShodDifficulty(logger);
    // Level difficulties are floats written in their shortest exact form: 18 x 0.7 / 4 + 2 x 0.25 x 5 and
    // 18 x 0.7 + 2 x 0.25 x 5, give or take the last bit.
    EXPECT_NEAR(first->LevelDifficulty(), 5.65f, 1e-5f);
    // At map scale 1 nothing is divided away: 12.6 for the elements plus 2.5 for the rule is 15.1.
    EXPECT_NEAR(second->LevelDifficulty(), 15.1f, 1e-5f);
    // The stream has collected everything since the start of the test, so element lines come
    // before level lines, each in the order of the calls or additions. The level figures are
    // filled in from LevelDifficulty() itself, because the exact digits of the floats need not be
    // 5.65 and 15.1.
    EXPECT_EQ(text.str(), fmt::format("info|Cat with difficulty 12\n"
                                      "info|Dog with difficulty 6\n"
                                      "info|None with difficulty 0\n"
                                      "info|Harbour 4 with difficulty {}\n"
                                      "info|Harbour 5 with difficulty {}\n",
                                      first->LevelDifficulty(), second->LevelDifficulty()));

    container.ClearConfigurations();
    EXPECT_TRUE(container.LevelConfigurations().empty());
}

} // namespace
} // namespace game
