// The generator's settings file: impossible settings are refused with the setting named, and the levels generated
// from the authors' example settings are levels the game accepts.
#include "level_generator/generator_settings.h"
#include "level_generator/level_export.h"
#include "level_generator/level_generator_so.h"

#include "game/core/util/game_random.h"

#include "generator_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

// Checks the settings reader by feeding it edited copies of one valid document, then checks that
// what the generator makes of good settings can be loaded by the game. An edit is a JSON pointer
// with a new value or a removal marker; the edited document goes through `read`, which either
// returns sections and grouped rules or throws a ConfigError whose file, pointer and text are
// compared. The last tests run the generator itself, export its levels to JSON and pass the text
// to the game's own level check. The shipped configuration is loaded once and shared, and supplies
// the elements and goals that the settings name.
const GameConfiguration& shippedConfiguration() {
    // Loaded on the first call and kept to the end of the run, so references into it stay valid
    // across tests.
    static const GameConfiguration configuration =
        loadGameConfiguration(std::filesystem::path(GAME_TEST_ASSETS_DIR) / "config");
    return configuration;
}

/// A valid settings file of one enabled section; each case edits one part of it.
nlohmann::json baseSettings() {
    // Levels 1 to 3 sit at curve positions 0 to 2, counted from startLevel. Many expected messages
    // below quote these numbers, so a change here has to be carried into the cases.
    return nlohmann::json::parse(R"({
      "rules": [{"elements": ["Cat"]}, {"elements": ["Dog"]}, {"elements": ["Cat", "Dog"], "name": "pair"}],
      "generationSections": [{
        "isEnabled": true, "startLevel": 1, "endLevel": 3,
        "difficultyCurve": [[0, 5], [2, 9]], "amountCurve": [[0, 4]],
        "ruleDifficulties": [{"difficultyValue": 1}, {"difficultyValue": 2, "weight": 0.5}],
        "elementConfigurationSo": ["Cat", "Dog"], "levelElementSize": 0.7, "mapScale": 1, "levelGoalSo": "clear"
      }]
    })");
}

// Goes through text on purpose: the parser then works on a document named "settings.json", the
// name that the errors are expected to carry.
GeneratorSettings read(const nlohmann::json& settings) {
    return readGeneratorSettings(parseJsonDocument(settings.dump(), "settings.json"), shippedConfiguration());
}

TEST(GeneratorSettings, ReadsSectionsAndGroupsRulesByDifficulty) {
    auto json = baseSettings();
    // nlohmann turns a brace list of string-keyed pairs into an object, and the extra outer braces
    // make it an array with that one object.
    json["generationSections"][0]["additionalElements"] = {
        {{"element", "Cat_PIRATE"}, {"amount", 1}, {"startedImplulse", 1.5}}};
    json["generationSections"][0]["mandatoryRules"] = {{{"elements", {"Cat", "Cat"}}}};
    const GeneratorSettings settings = read(json);

    // Rules are keyed by how many elements they ask for: Cat and Dog alone fall under 1, the pair
    // under 2.
    ASSERT_EQ(settings.rulesDictionary.size(), 2u);
    ASSERT_EQ(settings.rulesDictionary.at(1).size(), 2u);
    // The second rule of the file has no name and gets one built from its content; the named pair
    // below keeps its own.
    EXPECT_EQ(settings.rulesDictionary.at(1)[1]->name, "Dog=1");
    ASSERT_EQ(settings.rulesDictionary.at(2).size(), 1u);
    EXPECT_EQ(settings.rulesDictionary.at(2)[0]->name, "pair");

    ASSERT_EQ(settings.generationSections.size(), 1u);
    const auto& section = settings.generationSections[0];
    EXPECT_TRUE(section.isEnabled);
    EXPECT_EQ(section.endLevel, 3);
    // Halfway between the keys (0, 5) and (2, 9), so a straight line gives 7.
    EXPECT_FLOAT_EQ(section.difficultyCurve.Evaluate(1.0f), 7.0f);
    // A mean weighted by `weight`, where a missing weight counts as 1: (1 * 1 + 2 * 0.5) / 1.5 is
    // about 1.33.
    EXPECT_FLOAT_EQ(section.CalculateMiddleDifficulty(), (1.0f + 2.0f * 0.5f) / 1.5f);
    EXPECT_FLOAT_EQ(section.difficultyTolerance, 0.5f) << "default";
    EXPECT_FLOAT_EQ(section.distributionFactor, 0.15f) << "default";
    EXPECT_FLOAT_EQ(section.MinElementSpeed, 0.5f) << "default";
    ASSERT_EQ(section.additionalElements.size(), 1u);
    EXPECT_EQ(section.additionalElements[0]->elementConfiguration->elementType, ElementType::Cat_PIRATE);
    ASSERT_EQ(section.mandatoryRules.size(), 1u);
    // Listing an animal twice asks for two of it.
    EXPECT_EQ(section.mandatoryRules[0]->gameRule->AmountOf(ElementType::Cat), 2);
    EXPECT_EQ(section.levelGoalSo->name, "clear");
}

// One edit of the base document and the error it must cause. The edited place and the blamed place
// can differ: raising startLevel to 5 is reported at endLevel, which is then too low.
struct BadSettings {
    // Becomes part of the test's name, so it must be unique within the suite and free of spaces
    // and punctuation.
    const char* name;
    const char* pointer; // JSON pointer of the edited value
    nlohmann::json value;
    const char* error; // expected in the message, after "settings.json: <where>: "
    // A JSON pointer as well; an empty one means the document root, which the message spells
    // "(root)".
    const char* where;
};

// GoogleTest finds this by overload and prints the case name; otherwise it would dump the bytes of
// the struct.
void PrintTo(const BadSettings& c, std::ostream* os) {
    *os << c.name;
}

// Marks a key to be left out. Null would not do, since the key would still be present with a null
// value.
const nlohmann::json kRemove = nlohmann::json::value_t::discarded;

class GeneratorSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(GeneratorSettingsErrors, NameTheSetting) {
    const BadSettings& c = GetParam();
    auto json = baseSettings();
    const nlohmann::json::json_pointer pointer(c.pointer);
    // Removal goes through the parent with the last pointer part as a key, so it works for members
    // of objects and not for array items. Assignment creates a missing member, which lets a case
    // add an optional or misspelt key.
    if (c.value.is_discarded())
        json[pointer.parent_pointer()].erase(pointer.back());
    else
        json[pointer] = c.value;
    try {
        read(json);
        // FAIL records the failure and returns, so the handler below deals with errors of the
        // reader and not with this one.
        FAIL() << "accepted";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.pointer(), c.where);
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        const std::string where = *c.where ? c.where : "(root)";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test: file name, place, then the reason.
        EXPECT_EQ(std::string(error.what()).rfind("settings.json: " + where + ": ", 0), 0u) << error.what();
    }
}

// A row changes one value of a valid document, so the error has one cause. Removing startLevel,
// for instance, brings in its default of 43, and endLevel 3 is then too low; setting the position
// of the second curve key to 0 makes it collide with the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorSettingsErrors,
    ::testing::Values(
        BadSettings{"StartAboveEnd", "/generationSections/0/startLevel", 5, "endLevel 3 is below startLevel 5",
                    "/generationSections/0/endLevel"},
        BadSettings{"EndBelowTheDefaultStart", "/generationSections/0/startLevel", kRemove,
                    "endLevel 3 is below startLevel 43", "/generationSections/0/endLevel"},
        BadSettings{"LevelZero", "/generationSections/0/endLevel", 0, "out of range", "/generationSections/0/endLevel"},
        BadSettings{"NoSections", "/generationSections", nlohmann::json::array(), "expected at least 1",
                    "/generationSections"},
        BadSettings{"SectionsMissing", "/generationSections", kRemove, "missing key \"generationSections\"", ""},
        BadSettings{"NothingEnabled", "/generationSections/0/isEnabled", false, "no levels to generate",
                    "/generationSections"},
        BadSettings{"NoElements", "/generationSections/0/elementConfigurationSo", nlohmann::json::array(),
                    "expected at least 1", "/generationSections/0/elementConfigurationSo"},
        BadSettings{"ElementTwice", "/generationSections/0/elementConfigurationSo/1", "Cat", "listed twice",
                    "/generationSections/0/elementConfigurationSo/1"},
        BadSettings{"UnknownElement", "/generationSections/0/elementConfigurationSo/0", "Kat",
                    "unknown element \"Kat\"", "/generationSections/0/elementConfigurationSo/0"},
        BadSettings{"UnknownGoal", "/generationSections/0/levelGoalSo", "win", "unknown goal",
                    "/generationSections/0/levelGoalSo"},
        BadSettings{"EmptyCurve", "/generationSections/0/difficultyCurve", nlohmann::json::array(),
                    "expected at least 1", "/generationSections/0/difficultyCurve"},
        BadSettings{"CurveKeyTwice", "/generationSections/0/difficultyCurve/1/0", 0, "two keys at position 0",
                    "/generationSections/0/difficultyCurve/1/0"},
        BadSettings{"NegativeAmount", "/generationSections/0/amountCurve/0/1", -1, "out of range",
                    "/generationSections/0/amountCurve/0/1"},
        BadSettings{"ToleranceAboveOne", "/generationSections/0/difficultyTolerance", 1.5, "out of range",
                    "/generationSections/0/difficultyTolerance"},
        BadSettings{"MapScaleZero", "/generationSections/0/mapScale", 0, "out of range [0.8, 4]",
                    "/generationSections/0/mapScale"},
        BadSettings{"DifficultyOfNoRule", "/generationSections/0/ruleDifficulties/0/difficultyValue", 6, "out of range",
                    "/generationSections/0/ruleDifficulties/0/difficultyValue"},
        BadSettings{"NegativeWeight", "/generationSections/0/ruleDifficulties/0/weight", -1, "out of range",
                    "/generationSections/0/ruleDifficulties/0/weight"},
        BadSettings{"MandatoryRuleOfAnUnplacedAnimal", "/generationSections/0/mandatoryRules",
                    nlohmann::json::parse(R"([{"elements": ["Hamster"]}])"), "the section places no \"Hamster\"",
                    "/generationSections/0/mandatoryRules/0/elements"},
        BadSettings{"AdditionalAlreadyPlaced", "/generationSections/0/additionalElements",
                    nlohmann::json::parse(R"([{"element": "Dog", "amount": 1, "startedImplulse": 1}])"),
                    "already placed", "/generationSections/0/additionalElements/0/element"},
        BadSettings{"AnimalsThatRestOnTheirSpawnPoint", "/generationSections/0/minElementSpeed", 0,
                    "out of range [0.25, 100]", "/generationSections/0/minElementSpeed"},
        BadSettings{"RuleForThePirate", "/rules/0/elements/0", "Cat_PIRATE", "cannot ask for the pirate",
                    "/rules/0/elements/0"},
        BadSettings{"RuleTooLong", "/rules/0/elements",
                    nlohmann::json::parse(R"(["Cat","Cat","Cat","Cat","Cat","Dog"])"), "at most 5",
                    "/rules/0/elements"},
        BadSettings{"MisspeltKey", "/generationSections/0/endLevle", 3, "unknown key",
                    "/generationSections/0/endLevle"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

/// Settings that parse but leave some level no way to come out of the generator with rules.
struct ImpossibleLevels {
    const char* name;
    // Applied in the order given, so a later edit may reach into something an earlier one added.
    std::vector<std::pair<const char*, nlohmann::json>> edits; // JSON pointer, new value (kRemove: left out)
    const char* where;
    const char* error;
};

void PrintTo(const ImpossibleLevels& c, std::ostream* os) {
    *os << c.name;
}

// Starts from a fresh base document on each call, so cases cannot affect each other. An index
// equal to the array's size appends: "/generationSections/1" adds a second section, which must
// happen before an edit of its startLevel.
nlohmann::json edited(const std::vector<std::pair<const char*, nlohmann::json>>& edits) {
    auto json = baseSettings();
    for (const auto& [at, value] : edits) {
        const nlohmann::json::json_pointer pointer(at);
        if (value.is_discarded())
            json[pointer.parent_pointer()].erase(pointer.back());
        else
            json[pointer] = value;
    }
    return json;
}

class ImpossibleGeneration : public ::testing::TestWithParam<ImpossibleLevels> {};

TEST_P(ImpossibleGeneration, IsRefusedBeforeGeneratingWithTheSettingToBlame) {
    const ImpossibleLevels& c = GetParam();
    try {
        // Reading alone must refuse these settings; no generator is built here, so nothing is
        // drawn or retried first.
        read(edited(c.edits));
        FAIL() << "accepted";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.file(), "settings.json");
        EXPECT_EQ(error.pointer(), c.where) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
}

// No rule of the base document asks for Hamster, the entry at index 2, so using this list alone
// gives a section one animal that its rules can never bring in.
const nlohmann::json kThreeAnimals = {"Cat", "Dog", "Hamster"};

// The share cases can be worked out by hand. If Hamster never joins, its share is 0 and one of the
// other two has at least 0.5, a gap above the tolerance of 0.4. With an amount of 1 at level 3 and
// rules of one element, a single slot is filled: one animal has share 1, the others 0, so the gap
// is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpossibleGeneration,
    ::testing::Values(
        ImpossibleLevels{"NoRules", {{"/rules", kRemove}}, "", "there are no rules to draw, and /generationSections/0"},
        ImpossibleLevels{
            "EmptyRules", {{"/rules", nlohmann::json::array()}}, "/rules", "no level of the section would get a rule"},
        ImpossibleLevels{"EmptyRuleDifficulties",
                         {{"/generationSections/0/ruleDifficulties", nlohmann::json::array()}},
                         "/generationSections/0/ruleDifficulties",
                         "there are no ruleDifficulties to draw rules by and no mandatoryRules"},
        ImpossibleLevels{"RuleDifficultiesLeftOut",
                         {{"/generationSections/0/ruleDifficulties", kRemove}},
                         "/generationSections/0",
                         "there are no ruleDifficulties"},
        ImpossibleLevels{"NoRuleOfTheDrawnDifficulty",
                         {{"/generationSections/0/ruleDifficulties", {{{"difficultyValue", 3}}}}},
                         "/generationSections/0/ruleDifficulties",
                         "no rule of \"rules\" with 3 elements can be drawn here"},
        ImpossibleLevels{"OnlyRulesOfOtherAnimals",
                         {{"/rules", {{{"elements", {"Hamster"}}}, {{"elements", {"Dog", "Panda"}}}}}},
                         "/generationSections/0/ruleDifficulties",
                         "each asks for an animal that is not in elementConfigurationSo"},
        ImpossibleLevels{"SimpleRulesButOnlyPairs",
                         {{"/generationSections/0/simpleRules", true},
                          {"/generationSections/0/ruleDifficulties", {{{"difficultyValue", 2}}}}},
                         "/generationSections/0/ruleDifficulties",
                         "or for more than one animal while simpleRules is set"},
        ImpossibleLevels{"AmountCurveDownToZero",
                         {{"/generationSections/0/amountCurve", {{0, 4}, {2, 0}}}},
                         "/generationSections/0/amountCurve",
                         "amountCurve is 0 at level 3 and the section has no mandatoryRules"},
        ImpossibleLevels{"AnAnimalNoRuleAsksFor",
                         {{"/generationSections/0/elementConfigurationSo", kThreeAnimals},
                          {"/generationSections/0/difficultyTolerance", 0.4}},
                         "/generationSections/0/elementConfigurationSo/2",
                         "asks for \"Hamster\", so it never joins a level and the shares of the animals stay at "
                         "least 0.5 apart, above difficultyTolerance 0.4"},
        ImpossibleLevels{"TooFewSlotsForTheAnimals",
                         {{"/generationSections/0/elementConfigurationSo", kThreeAnimals},
                          {"/rules/2", {{"elements", {"Hamster"}}}},
                          {"/generationSections/0/ruleDifficulties", {{{"difficultyValue", 1}}}},
                          {"/generationSections/0/amountCurve", {{0, 4}, {2, 1}}},
                          {"/generationSections/0/difficultyTolerance", 0}},
                         "/generationSections/0/amountCurve",
                         "amountCurve is 1 at level 3: the rules drawn for it fill at most 1 boat slots, fewer than "
                         "the 3 kinds to share them, so the shares of the animals stay at least 1 apart"},
        ImpossibleLevels{"NoDrawsAndTheMandatoryRulesLeaveAnAnimalOut",
                         {{"/generationSections/0/mandatoryRules", {{{"elements", {"Cat"}}}}},
                          {"/generationSections/0/amountCurve", {{0, 0}}}},
                         "/generationSections/0/amountCurve",
                         "amountCurve is 0 at level 1: no rule is drawn for it and the mandatoryRules leave out "
                         "\"Dog\""}),
    [](const ::testing::TestParamInfo<ImpossibleLevels>& info) { return std::string(info.param.name); });

TEST(GeneratorSettings, LevelsThatCanStillComeOutAreAccepted) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, nlohmann::json>> edits;
    };
    // These sit on the accepting side of the limits above. Leaving Hamster out gives a gap of 0.5,
    // which equals the default tolerance and does not exceed it; Cat and Dog can have half each,
    // so a tolerance of 0 is reachable. In the last case the second section is a copy moved to
    // level 4, which leaves something to generate while the first one is disabled.
    const std::vector<Case> cases{
        {"the mandatory rules stand in for the draws",
         {{"/rules", kRemove},
          {"/generationSections/0/ruleDifficulties", kRemove},
          {"/generationSections/0/amountCurve", {{0, 0}}},
          {"/generationSections/0/mandatoryRules", {{{"elements", {"Cat", "Dog"}}}}}}},
        {"an animal left out spreads the shares no more than the tolerance allows",
         {{"/generationSections/0/elementConfigurationSo", kThreeAnimals}}},
        {"one animal has the whole share whatever the tolerance",
         {{"/generationSections/0/elementConfigurationSo", {"Cat"}}, {"/generationSections/0/difficultyTolerance", 0}}},
        {"a tiny amount still draws one rule", {{"/generationSections/0/amountCurve", {{0, 0.01}}}}},
        {"a level of two animals may balance them exactly", {{"/generationSections/0/difficultyTolerance", 0}}},
        {"a disabled section is not looked at",
         {{"/generationSections/0/isEnabled", false},
          {"/generationSections/1", baseSettings()["generationSections"][0]},
          {"/generationSections/1/startLevel", 4},
          {"/generationSections/1/endLevel", 4},
          {"/generationSections/0/ruleDifficulties", nlohmann::json::array()}}},
    };
    // A refused case does not stop the loop, so one run names all cases that fail.
    for (const Case& c : cases)
        EXPECT_NO_THROW(read(edited(c.edits))) << c.what;
}

TEST(GeneratorSettings, DisabledSectionsMayBeUnfinishedAndOnlyEnabledOnesMustNotOverlap) {
    auto json = baseSettings();
    auto draft = json["generationSections"][0];
    // Must be off before the levels are set: 9 to 2 is a range that an enabled section is refused
    // for.
    draft["isEnabled"] = false;
    draft["startLevel"] = 9;
    draft["endLevel"] = 2;
    json["generationSections"].push_back(draft);
    // The disabled draft is kept in the result and not filtered out, so code that uses the
    // sections has to look at isEnabled.
    EXPECT_EQ(read(json).generationSections.size(), 2u);

    // Copied from the enabled first section, so this one is enabled too and takes part in the
    // overlap check.
    auto overlapping = json["generationSections"][0];
    // Levels 3 to 8 against 1 to 3 share level 3 alone, hence "levels 3 to 3" in the message.
    overlapping["startLevel"] = 3;
    overlapping["endLevel"] = 8;
    json["generationSections"].push_back(overlapping);
    try {
        read(json);
        FAIL() << "accepted";
    } catch (const ConfigError& error) {
        // The later of the two sections is blamed. Its index is 2 because the disabled draft holds
        // index 1.
        EXPECT_EQ(error.pointer(), "/generationSections/2/startLevel");
        EXPECT_NE(std::string(error.what()).find("levels 3 to 3 are also generated by /generationSections/0"),
                  std::string::npos)
            << error.what();
    }
}

TEST(GeneratedLevels, EveryLevelFromTheExampleSettingsIsOneTheGameAccepts) {
    // The reader takes the folder and the file name separately, so the configured path is split.
    const auto document = readJsonDocument(std::filesystem::path(LEVEL_GENERATOR_EXAMPLE_SETTINGS).parent_path(),
                                           std::filesystem::path(LEVEL_GENERATOR_EXAMPLE_SETTINGS).filename().string());
    const GeneratorSettings settings = readGeneratorSettings(document, shippedConfiguration());
    // The draws are random, so several fixed seeds are tried; a failure prints its seed and can be
    // repeated with it.
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        GameRandom random(seed);
        testing::CapturedLog log;
        // Both the random source and the seed callback are tied to the loop's seed, so a run does
        // not depend on the clock. The random source and the log are declared first and so outlive
        // the generator.
        LevelGeneratorSo generator(random, log.logger, [seed] { return seed; });
        // Sections and rules are plain fields and must both be set before GenerateLevels is
        // called.
        generator.generationSections = settings.generationSections;
        generator.rulesDictionary = settings.rulesDictionary;
        const auto assets = generator.GenerateLevels();
        const auto levels = testing::levelsOf(assets);
        // The count comes from the example settings file: changing the level ranges of its enabled
        // sections means changing this number. ASSERT also protects the access to `levels[0]`
        // below.
        ASSERT_EQ(levels.size(), 10u);
        // The same text is checked, read back and printed on failure, so the message shows exactly
        // what was refused.
        const std::string text = levelsToJson(assets).dump(2);
        EXPECT_NO_THROW(checkGeneratedLevels(text, shippedConfiguration())) << "seed " << seed << "\n" << text;

        // What the game reads back is what was generated.
        const auto back = parseJsonDocument(text, "generated");
        // The first level stands for the rest here: its difficulty and number of rules must
        // survive the trip through JSON. The other levels are covered by the check above.
        const auto first = readLevelEntry(JsonNode::root(back).at("levels").items()[0], shippedConfiguration().elements,
                                          shippedConfiguration().goals, shippedConfiguration().spawnerConfigurations);
        EXPECT_FLOAT_EQ(first->LevelDifficulty(), levels[0]->LevelDifficulty());
        EXPECT_EQ(first->gameRules.size(), levels[0]->gameRules.size());
    }
}

TEST(GeneratedLevels, ALevelTheGameWouldRefuseIsReportedWithItsNumber) {
    auto level = std::make_shared<LevelConfiguration>();
    level->level = 17;
    level->levelName = "Basic level";
    level->levelGoalSo = shippedConfiguration().goals.front();
    // Goal, name and two placed cats are in order, which leaves the empty rule list as the reason
    // for the refusal.
    level->levelElements = {testing::placed(shippedConfiguration().FindElement(ElementType::Cat), 2, 1.0f)};
    try {
        checkGeneratedLevels(levelsToJson({testing::asset(level)}).dump(), shippedConfiguration());
        FAIL() << "a level without rules was accepted";
    } catch (const ConfigError& error) {
        // The error names the level by its number, 17, while the pointer uses its position in the
        // exported list, 0.
        EXPECT_EQ(error.file(), "generated level 17");
        EXPECT_EQ(error.pointer(), "/levels/0/rules");
    }

    // A copy that differs from the refused level in its rules alone, so its acceptance shows that
    // they were the cause.
    auto again = std::make_shared<LevelConfiguration>(*level);
    again->gameRules = {testing::rule({{ElementType::Cat, 2}})};
    EXPECT_NO_THROW(checkGeneratedLevels(levelsToJson({testing::asset(again)}).dump(), shippedConfiguration()));
    // Two entries that are each accepted alone: the repeated number 17 is what must be refused.
    EXPECT_THROW(checkGeneratedLevels(levelsToJson({testing::asset(again), testing::asset(again)}).dump(),
                                      shippedConfiguration()),
                 ConfigError)
        << "a level number generated twice";
}

} // namespace
} // namespace game
