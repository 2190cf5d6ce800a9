// The level generator's draws, rule picking and ordering, and the levels it builds from its sections.
#include "level_generator/level_generator_so.h"

#include "game/core/util/game_random.h"

#include "generator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {
namespace {

using testing::CapturedLog;
using testing::element;
using testing::placed;
using testing::rule;
using testing::section;

// Holds a generator with repeatable draws and a log that can be read back. Google Test builds a
// new fixture for each test, so every test starts from the same random state, an empty log and
// shuffle seed 1. Members are initialised in the order they are declared, so `random`, `log` and
// `nextShuffleSeed` have to stay above `generator`, whose constructor uses them.
class LevelGeneratorTest : public ::testing::Test {
protected:
    // Rules are compared by name because a name such as "Cat=1" spells out what the rule asks for,
    // which makes a failed comparison readable.
    [[nodiscard]] static std::vector<std::string> names(const LevelGeneratorSo::Rules& rules) {
        std::vector<std::string> result;
        for (const auto& r : rules)
            result.push_back(r->name);
        return result;
    }
    // A type the level has no entry for counts as 0, so balance checks can include animals that
    // were not placed.
    [[nodiscard]] static std::int32_t amountOf(const LevelConfiguration& level, ElementType type) {
        const auto* entry = level.FindLevelElement(type);
        return entry ? entry->amount : 0;
    }

    // A fixed seed makes the statistical checks below give the same result on each run.
    GameRandom random{7};
    CapturedLog log;
    std::uint32_t nextShuffleSeed = 1;
    // The callback reads the counter when it is called, so a test can set `nextShuffleSeed` just
    // before a shuffle to choose its seed. Without such a change the seeds count up from 1.
    LevelGeneratorSo generator{random, log.logger, [this] { return nextShuffleSeed++; }};
    std::shared_ptr<const ElementConfiguration> cat = element(ElementType::Cat);
    std::shared_ptr<const ElementConfiguration> dog = element(ElementType::Dog);
    std::shared_ptr<const ElementConfiguration> hamster = element(ElementType::Hamster);
    std::shared_ptr<const ElementConfiguration> pirate = element(ElementType::Cat_PIRATE, 3.0f);
};

TEST_F(LevelGeneratorTest, RuleDifficultiesAreDrawnByWeight) {
    // Fresh settings have no rule difficulties. The draw then falls back to 0 with a warning
    // instead of failing.
    LevelGenerationSettings settings;
    EXPECT_EQ(settings.GetRandomRuleDifficulty(random, *log.logger), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"warning|Список ruleDifficulties пуст! Возвращаем 0."});
    EXPECT_EQ(settings.CalculateMiddleDifficulty(), 0.0f);

    // Entries of weight 0 stand on both sides of the one that counts, so a draw that slipped over
    // either border of its range would show up.
    settings.ruleDifficulties = {{1, 0.0f}, {2, 1.0f}, {3, 0.0f}};
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(settings.GetRandomRuleDifficulty(random, *log.logger), 2);

    settings.ruleDifficulties = {{1, 1.0f}, {3, 3.0f}};
    // The weighted mean: (1 * 1 + 3 * 3) / (1 + 3) = 2.5.
    EXPECT_FLOAT_EQ(settings.CalculateMiddleDifficulty(), 2.5f);
    int ones = 0;
    for (int i = 0; i < 4000; ++i)
        ones += settings.GetRandomRuleDifficulty(random, *log.logger) == 1 ? 1 : 0;
    // Weight 1 out of 4 gives a chance of 0.25. Over 4000 draws the standard deviation of the
    // share is about 0.007, so the margin of 0.03 is more than four times that.
    EXPECT_NEAR(ones / 4000.0, 0.25, 0.03);

    // The weights add up to 0, so dividing by their sum would not give a number; the expected
    // result is 0.
    settings.ruleDifficulties = {{5, 0.0f}};
    EXPECT_EQ(settings.CalculateMiddleDifficulty(), 0.0f) << "no weight at all has no mean";
}

TEST_F(LevelGeneratorTest, DifficultyIsSplitBetweenTheTypes) {
    // With no tolerance the split is exact: 9 / 3 = 3 for each type.
    const auto equal =
        generator.DistributeDifficulty(9.0f, {ElementType::Cat, ElementType::Dog, ElementType::Hamster}, 0.0f);
    ASSERT_EQ(equal.size(), 3u);
    for (const auto& [type, value] : equal)
        EXPECT_FLOAT_EQ(value, 3.0f) << toString(type);

    const std::vector<ElementType> four{ElementType::Cat, ElementType::Dog, ElementType::Hamster, ElementType::Raccoon};
    const auto spread = generator.DistributeDifficulty(20.0f, four, 0.15f);
    float sum = 0.0f;
    // Starting at the opposite ends, the total for the lowest and 0 for the highest, lets the
    // first value replace both.
    float lowest = 20.0f;
    float highest = 0.0f;
    for (const auto& [type, value] : spread) {
        sum += value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The shares are moved at random and then normalised, so whatever was drawn they have to add
    // up to the total again, apart from rounding.
    EXPECT_NEAR(sum, 20.0f, 1e-4f);
    EXPECT_GT(highest, lowest) << "the tolerance moves the shares";
    // Shares of 0.25 ± 0.15, normalised: no type gets more than 0.4 / 0.4 + ... of the total.
    EXPECT_LT(highest, 20.0f * 0.4f / (0.4f + 3 * 0.1f) + 1e-4f);

    // Without types there is nothing to divide by. The result is empty, and the warning is logged
    // once.
    EXPECT_TRUE(generator.DistributeDifficulty(5.0f, {}, 0.1f).empty());
    EXPECT_EQ(log.count("warning|DistributeDifficulty: нет типов, возвращаем пустой словарь."), 1);
}

TEST_F(LevelGeneratorTest, ParrotRulesAmongTheFirstThreeMoveToTheMiddle) {
    const auto p = rule({{ElementType::Parrot, 1}});
    const auto q = rule({{ElementType::Cat, 1}, {ElementType::Parrot, 2}});
    auto a = rule({{ElementType::Cat, 1}}), b = rule({{ElementType::Dog, 1}}), c = rule({{ElementType::Hamster, 1}});
    auto d = rule({{ElementType::Cat, 2}}), e = rule({{ElementType::Dog, 2}});
    struct Case {
        const char* what;
        LevelGeneratorSo::Rules rules;
        LevelGeneratorSo::Rules expected;
    };
    // In the first case the parrot rule goes from the front to index 2 of six. Index 3 is already
    // outside the first three places and is left alone. With two parrot rules, `p` moves behind
    // `q` to index 1 of four, and `q`, now in front, stays there.
    const std::vector<Case> cases{
        {"first of six", {p, a, b, c, d, e}, {a, b, p, c, d, e}},
        {"fourth stays", {a, b, c, p}, {a, b, c, p}},
        {"alone", {p}, {p}},
        {"two parrot rules", {p, q, a, b}, {q, p, a, b}},
    };
    // Each case is copied because `cases` is const, and the copy gives the call a list that is
    // not.
    for (auto c : cases)
        EXPECT_EQ(names(LevelGeneratorSo::OrderParrotRulesLast(c.rules)), names(c.expected)) << c.what;
}

TEST_F(LevelGeneratorTest, ShuffleKeepsTheRulesAndFollowsItsSeed) {
    LevelGeneratorSo::Rules rules;
    // Five amounts of four types make 20 different names, so a changed order is visible and a lost
    // or doubled rule would show in the sorted list.
    for (int i = 1; i <= 5; ++i)
        for (ElementType type : {ElementType::Cat, ElementType::Dog, ElementType::Hamster, ElementType::Raccoon})
            rules.push_back(rule({{type, i}}));
    auto sorted = names(rules);
    std::sort(sorted.begin(), sorted.end());

    nextShuffleSeed = 42;
    auto first = rules;
    generator.ShuffleGameRules(first);
    // The first shuffle moved the counter on, so it is set back to repeat the seed. It is not set
    // back before `other`, which therefore gets a different one.
    nextShuffleSeed = 42;
    auto again = rules;
    generator.ShuffleGameRules(again);
    auto other = rules;
    generator.ShuffleGameRules(other);

    auto shuffled = names(first);
    EXPECT_NE(shuffled, names(rules));
    // Sorting undoes the shuffle: equal lists mean that the same rules are there, each as often as
    // before.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, sorted);
    EXPECT_EQ(names(first), names(again));
    EXPECT_NE(names(first), names(other));
}

TEST_F(LevelGeneratorTest, PickedRulesAskOnlyForTheSectionsOwnTypes) {
    auto settings = section({cat});
    // The key is the rule difficulty, here the number of elements a rule asks for. Of the three
    // rules just the cat's may be picked: the dog is in neither the amounts nor the additional
    // elements, and the pirate's type is passed as ignored.
    generator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}}), rule({{ElementType::Cat_PIRATE, 1}}),
                                    rule({{ElementType::Dog, 1}})};
    // `amounts` goes in with the section's types at 0 and comes back with what the picked rules
    // ask for.
    LevelGeneratorSo::Amounts amounts{{ElementType::Cat, 0}};
    LevelGeneratorSo::LevelElements additional{placed(pirate, 2, 1.0f)};

    const auto rules =
        generator.PickRulesForSection(settings, amounts, additional, 30.0f, {ElementType::Cat_PIRATE}, false);
    ASSERT_FALSE(rules.empty());
    for (const auto& r : rules)
        EXPECT_EQ(r->name, "Cat=1");
    // Each picked rule asks for one cat, so the amount equals the number of rules. Comparing the
    // whole map also shows that no other type was added.
    EXPECT_EQ(amounts, (LevelGeneratorSo::Amounts{{ElementType::Cat, static_cast<std::int32_t>(rules.size())}}));
    EXPECT_EQ(additional.size(), 1u) << "the ignored additional element is not taken";
}

TEST_F(LevelGeneratorTest, AnAdditionalElementCanJoinTheAmountsWhenItsTypeIsNotIgnored) {
    auto settings = section({cat});
    generator.rulesDictionary[1] = {rule({{ElementType::Dog, 1}})};
    LevelGeneratorSo::Amounts amounts{{ElementType::Cat, 0}};
    LevelGeneratorSo::LevelElements additional{placed(dog, 3, 1.0f)};

    const auto rules = generator.PickRulesForSection(settings, amounts, additional, 2.0f, {}, false);
    EXPECT_EQ(names(rules), (std::vector<std::string>{"Dog=1", "Dog=1"}));
    // The additional entry brings its 3 dogs, and the two drawn rules ask for 2 more. The dogs
    // already placed do not count towards the 2 elements to draw, otherwise no rule would have
    // been needed.
    EXPECT_EQ(amounts[ElementType::Dog], 3 + 2);
    // The entry has moved into the amounts; if it stayed in the list as well, its dogs would be
    // placed twice.
    EXPECT_TRUE(additional.empty());
}

TEST_F(LevelGeneratorTest, DrawsStopAtTheAmountOrAtAMissingDifficulty) {
    auto settings = section({cat, dog});
    settings.ruleDifficulties = {{2, 1.0f}};
    const auto pair = rule({{ElementType::Cat, 1}, {ElementType::Dog, 1}});
    settings.mandatoryRules = {pair};
    generator.rulesDictionary[2] = {rule({{ElementType::Cat, 2}}), pair};

    struct Case {
        const char* what;
        float amountOfElements;
        bool simpleRules;
        std::size_t drawn;
    };
    // Rules of two are drawn until the amount is reached: for 5, two rules give 4, so a third
    // brings it to 6. An amount of 6 is met exactly by three rules, 0 needs none and 8 takes four.
    for (const Case c : {Case{"five needs three rules of two", 5.0f, true, 3}, Case{"exactly six", 6.0f, true, 3},
                         Case{"nothing to draw", 0.0f, true, 0}, Case{"any rule", 8.0f, false, 4}}) {
        // Made anew for each case, because the call adds to the amounts it is given.
        LevelGeneratorSo::Amounts amounts{{ElementType::Cat, 0}, {ElementType::Dog, 0}};
        LevelGeneratorSo::LevelElements additional;
        const auto rules =
            generator.PickRulesForSection(settings, amounts, additional, c.amountOfElements, {}, c.simpleRules);
        // The extra one is the mandatory rule, which is taken in addition and does not use up the
        // amount to draw.
        ASSERT_EQ(rules.size(), c.drawn + 1) << c.what;
        if (c.simpleRules) {
            // This counts the same rule object, not an equal name. `pair` is also in the
            // dictionary, so a count of 1 shows that simple draws pass over it.
            EXPECT_EQ(std::count(rules.begin(), rules.end(), pair), 1)
                << c.what << ": only the mandatory rule has two types";
        }
        std::int32_t asked = 0;
        for (const auto& r : rules)
            asked += r->gameRule->TotalAmount();
        // The mandatory rule is included in the amounts, so the level will hold enough animals for
        // it too.
        EXPECT_EQ(amounts[ElementType::Cat] + amounts[ElementType::Dog], asked) << c.what;
    }

    // The dictionary has no entry for 3, so the drawing has to end at once instead of looping
    // towards an amount of 10 it can't reach.
    settings.ruleDifficulties = {{3, 1.0f}};
    LevelGeneratorSo::Amounts amounts{{ElementType::Cat, 0}, {ElementType::Dog, 0}};
    LevelGeneratorSo::LevelElements additional;
    EXPECT_EQ(generator.PickRulesForSection(settings, amounts, additional, 10.0f, {}, false).size(), 1u)
        << "no rule of difficulty 3: only the mandatory one";
}

TEST_F(LevelGeneratorTest, SkippedSectionsLogNothingButTheCount) {
    auto disabled = section({cat}, 3);
    disabled.isEnabled = false;
    auto backwards = section({cat});
    backwards.startLevel = 5;
    backwards.endLevel = 4;
    // A usable rule is present, so the empty result comes from skipping the sections and not from
    // a lack of rules.
    generator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}})};
    generator.generationSections = {disabled, backwards};

    // One section is switched off; the other is enabled but runs from 5 to 4, a range without
    // levels.
    EXPECT_TRUE(generator.GenerateLevels().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"info|Сгенерировано уровней: 0"});
}

TEST_F(LevelGeneratorTest, AnElementWithoutItsAssetStopsTheGeneration) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<const ElementConfiguration>> elements;
        LevelGeneratorSo::LevelElements additional;
        const char* message;
    };
    // An entry with an amount but no element configuration, as opposed to the null entry of the
    // case before it.
    auto noElement = std::make_shared<LevelElementConfiguration>();
    noElement->SetAmount(2);
    const std::vector<Case> cases{
        {"among the elements", {cat, nullptr}, {}, "generation section 1-1: entry 1 of elementConfigurationSo"},
        {"an additional entry", {cat}, {nullptr}, "generation section 1-1: entry 0 of additionalElements"},
        {"an additional entry without its element",
         {cat},
         {placed(pirate, 1, 1.0f), noElement},
         "generation section 1-1: entry 1 of additionalElements"},
    };
    for (const Case& c : cases) {
        // A log and a generator for each case keep the check for an empty log free of lines from
        // other cases.
        CapturedLog caseLog;
        LevelGeneratorSo caseGenerator(random, caseLog.logger);
        auto settings = section(c.elements);
        settings.additionalElements = c.additional;
        caseGenerator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}})};
        caseGenerator.generationSections = {settings};
        try {
            (void)caseGenerator.GenerateLevels();
            // Reaching this line means that nothing was thrown. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << c.what << ": generated";
        } catch (const std::invalid_argument& error) {
            // Only the start of the message is fixed: the section and the entry's index, which
            // counts from 0.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.what << ": " << error.what();
        }
        EXPECT_TRUE(caseLog.lines().empty()) << c.what << ": the level is not begun";
    }
}

TEST_F(LevelGeneratorTest, EachLevelOfASectionReadsTheCurvesAtItsPosition) {
    auto settings = section({cat});
    settings.startLevel = 43;
    settings.endLevel = 45;
    // The curve is read at the position within the section, not at the level number: level 43 is
    // position 0 and gets 1, level 44 gets 2 and level 45 gets 3. Each rule asks for one cat, so
    // these are also the numbers of rules and of cats.
    settings.amountCurve = AnimationCurve({{0.0f, 1.0f}, {2.0f, 3.0f}});
    settings.levelElementSize = 0.8f;
    settings.mapScale = 1.5f;
    generator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}})};
    generator.generationSections = {settings};

    const auto levels = testing::levelsOf(generator.GenerateLevels());
    ASSERT_EQ(levels.size(), 3u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = *levels[i];
        EXPECT_EQ(level.level, 43 + static_cast<int>(i));
        EXPECT_EQ(level.levelName, "Basic level");
        EXPECT_EQ(level.gameRules.size(), i + 1) << "amount curve at position " << i;
        EXPECT_EQ(amountOf(level, ElementType::Cat), static_cast<int>(i + 1));
        EXPECT_EQ(level.levelGoalSo, settings.levelGoalSo);
        EXPECT_FLOAT_EQ(level.levelElementSize, 0.8f);
        EXPECT_FLOAT_EQ(level.mapScale, 1.5f);
        EXPECT_TRUE(level.spawners.empty());
    }
    // No attempt lines appear, because a section with a single type has no spread to balance and
    // settles at its first attempt.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "info|Генерация уровня 43 в секции 43-45", "info|Генерация уровня 44 в секции 43-45",
                               "info|Генерация уровня 45 в секции 43-45", "info|Сгенерировано уровней: 3"}));
}

TEST_F(LevelGeneratorTest, WhenNoAttemptWorksTheLevelKeepsOnlyItsAdditionalElements) {
    struct Case {
        const char* what;
        LevelGeneratorSo::Rules dictionary;
        std::string attemptLine; // {} stands for the attempt number
    };
    // Two ways to fail: with no rules nothing is placed and the total is 0; with cat rules alone,
    // n cats and no dogs give (n - 0) / n = 1, above the tolerance of 0.5.
    const std::vector<Case> cases{
        {"no rule at all", {}, "info|Попытка {}: total=0, пробуем заново."},
        {"only cats, never dogs",
         {rule({{ElementType::Cat, 1}})},
         "info|Попытка {}, difference=1, > 0.5, пробуем ещё."},
    };
    for (const auto& c : cases) {
        CapturedLog caseLog;
        LevelGeneratorSo caseGenerator(random, caseLog.logger);
        auto settings = section({cat, dog});
        const auto extra = placed(pirate, 1, 2.0f);
        settings.additionalElements = {extra};
        caseGenerator.rulesDictionary[1] = c.dictionary;
        caseGenerator.generationSections = {settings};

        const auto levels = testing::levelsOf(caseGenerator.GenerateLevels());
        ASSERT_EQ(levels.size(), 1u) << c.what;
        // The result is still one level, so the section keeps its number of levels. It has no
        // rules, and the failed draws leave no cats or dogs behind.
        EXPECT_TRUE(levels[0]->gameRules.empty()) << c.what;
        ASSERT_EQ(levels[0]->levelElements.size(), 1u) << c.what;
        EXPECT_EQ(levels[0]->levelElements[0], extra) << c.what << ": the section's own entry, not a copy";

        std::vector<std::string> expected{"info|Генерация уровня 1 в секции 1-1"};
        // The number of attempts is limited to 100, and each logs one line before the single
        // warning that announces the fallback.
        for (int attempt = 1; attempt <= 100; ++attempt) {
            std::string line = c.attemptLine;
            line.replace(line.find("{}"), 2, std::to_string(attempt));
            expected.push_back(line);
        }
        expected.push_back("warning|Не удалось соблюсти разброс, берём базовый пустой результат");
        expected.push_back("info|Сгенерировано уровней: 1");
        EXPECT_EQ(caseLog.lines(), expected) << c.what;
    }
}

TEST_F(LevelGeneratorTest, LevelDifficultyFollowsTheDifficultyCurve) {
    auto settings = section({cat, dog}, 10);
    // Positions 0 and 9 are the first and last of the ten levels, so the asked difficulty goes
    // from 20 at level 1 to 60 at level 10.
    settings.difficultyCurve = AnimationCurve({{0.0f, 20.0f}, {9.0f, 60.0f}});
    settings.amountCurve = AnimationCurve({{0.0f, 12.0f}});
    settings.difficultyTolerance = 0.3f;
    // A scale other than 1 checks that the size of the map does not shift the level's difficulty
    // away from the curve.
    settings.mapScale = 2.0f;
    generator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}}), rule({{ElementType::Dog, 1}})};
    generator.generationSections = {settings};

    const auto levels = testing::levelsOf(generator.GenerateLevels());
    ASSERT_EQ(levels.size(), 10u);
    for (const auto& level : levels) {
        // The section starts at level 1, so the position on the curve is the level number minus 1.
        const float position = static_cast<float>(level->level - 1);
        // Both animals have to be there: a level with one of them alone would have a difference of
        // 1, above the tolerance of 0.3.
        ASSERT_EQ(level->levelElements.size(), 2u) << "level " << level->level;
        EXPECT_NEAR(level->LevelDifficulty(), settings.difficultyCurve.Evaluate(position), 1e-3f)
            << "level " << level->level;
    }
    EXPECT_LT(levels.front()->LevelDifficulty(), levels.back()->LevelDifficulty());
}

TEST_F(LevelGeneratorTest, ElementTypesStayBalancedWithinTheTolerance) {
    auto settings = section({cat, dog, hamster}, 30);
    settings.amountCurve = AnimationCurve({{0.0f, 6.0f}, {29.0f, 20.0f}});
    settings.difficultyTolerance = 0.2f;
    settings.ruleDifficulties = {{1, 1.0f}, {2, 1.0f}};
    generator.rulesDictionary[1] = {rule({{ElementType::Cat, 1}}), rule({{ElementType::Dog, 1}}),
                                    rule({{ElementType::Hamster, 1}})};
    generator.rulesDictionary[2] = {rule({{ElementType::Cat, 2}}),
                                    rule({{ElementType::Dog, 1}, {ElementType::Hamster, 1}})};
    generator.generationSections = {settings};

    for (const auto& level : testing::levelsOf(generator.GenerateLevels())) {
        // The fallback level has no rules, so this also rules out a total of 0 before the division
        // below.
        ASSERT_FALSE(level->gameRules.empty()) << "level " << level->level;
        std::int32_t total = 0;
        std::int32_t most = 0;
        std::int32_t least = 1000;
        for (ElementType type : {ElementType::Cat, ElementType::Dog, ElementType::Hamster}) {
            const std::int32_t amount = amountOf(*level, type);
            total += amount;
            most = std::max(most, amount);
            least = std::min(least, amount);
        }
        // The spread is the gap between the most and the least frequent type, divided by the
        // total. Amounts of 3, 2 and 2 give 1 / 7, about 0.14, and pass; 3, 2 and 1 give 2 / 6,
        // about 0.33, and are refused. The small addition allows for float rounding.
        EXPECT_LE(static_cast<float>(most - least) / static_cast<float>(total), 0.2f + 1e-6f)
            << "level " << level->level;
        // However the difficulty is split, no animal may start slower than the minimum speed of
        // the settings.
        for (const auto& entry : level->levelElements)
            EXPECT_GE(entry->startedImplulse, settings.MinElementSpeed);
        // The section has no additional elements, so the sum over the rules has to match the
        // placed animals exactly.
        std::int32_t asked = 0;
        for (const auto& r : level->gameRules)
            asked += r->gameRule->TotalAmount();
        EXPECT_EQ(asked, total) << "the level places exactly what its rules ask for";
    }
}

} // namespace
} // namespace game
