// The authors' tool as they run it: the real executable, its log lines, its output file and its exit status.
#include "level_generator/level_export.h"

#include "game/core/configuration/game_configuration.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind, filled in by `run` and compared by the tests. `status`
// keeps -1 when the process did not exit by itself, for example when a signal ended it, so it
// can't be mistaken for an exit status. `out` is split into lines because the tests compare whole
// log lines, while `err` stays one text because they search it for a part of a message.
struct ToolRun {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty: an empty pattern is found at every position and the loop
    // would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The word of `text` that starts with `prefix` (up to the next white space), or "" when there is none.
std::string wordAfter(const std::string& text, const std::string& prefix) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return {};
    // The backslash ends a word too, so a shell line continued right after the value does not add
    // it to the result. When nothing ends the word, `end` is npos and the length below becomes a
    // huge unsigned number, which `substr` cuts to the rest of the text. With the prefix "--seed
    // ", the text "--seed 3 \" gives "3", without the prefix.
    const std::size_t end = text.find_first_of(" \t\n\\", at + prefix.size());
    return text.substr(at + prefix.size(), end - at - prefix.size());
}

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons of output files
// rely on. A file that can't be opened reads as "", the same as an empty one, so a test that cares
// about the difference has to ask the file system.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a directory of its own and runs the executable through the shell. A test writes
// its settings there, passes the quoted paths to `run`, and then reads the captured streams and
// the output file back from the same directory. The files stay until `TearDown`, so a second run
// in the same test finds the output of the first, and the merging tests build on that.
class LevelGeneratorCli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's files. Process ids are reused, so whatever an
        // earlier run left under this name is removed first.
        dir = fs::temp_directory_path() / ("level-generator-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The name is fixed, so a second call in the same test replaces the first settings, and a text
    // derived from the old ones has to be read before the call. The stream is a temporary and
    // closes at the end of its statement, so the text is on disk before the tool starts.
    fs::path writeSettings(const std::string& text) const {
        const fs::path path = dir / "settings.json";
        std::ofstream(path) << text;
        return path;
    }

    // `arguments` goes to the shell as it stands, so callers put single quotes around paths that
    // may hold spaces. Both streams go to files in `dir` that the next run overwrites, which is
    // why they are read into the result before returning.
    ToolRun run(const std::string& arguments) const {
        const std::string command = fmt::format("'{}' {} >'{}' 2>'{}'", LEVEL_GENERATOR_EXE, arguments,
                                                (dir / "stdout").string(), (dir / "stderr").string());
        ToolRun result;
        const int raw = std::system(command.c_str());
        // `std::system` returns a wait status, not the exit status: a tool that exits with 1 has
        // to be unpacked by WEXITSTATUS, which has a meaning only after a normal exit.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream out(readText(dir / "stdout"));
        // A last line without a line break still counts, and a blank line becomes an empty entry.
        // An empty `out` therefore means that the tool printed nothing at all.
        for (std::string line; std::getline(out, line);)
            result.out.push_back(line);
        result.err = readText(dir / "stderr");
        return result;
    }

    fs::path dir;
};

// Each section settles at its first attempt whatever the draws: the mandatory rule asks for both animals once.
constexpr const char* kSteadySettings = R"({
  "generationSections": [
    {"isEnabled": true, "startLevel": 1, "endLevel": 2, "difficultyCurve": [[0, 10], [1, 14]],
     "amountCurve": [[0, 0]], "distributionFactor": 0, "elementConfigurationSo": ["Cat", "Dog"],
     "mandatoryRules": [{"elements": ["Cat", "Dog"]}], "levelElementSize": 0.7, "mapScale": 1, "levelGoalSo": "clear"},
    {"startLevel": 3, "endLevel": 6, "difficultyCurve": [[0, 1]], "amountCurve": [[0, 1]],
     "elementConfigurationSo": ["Cat"], "levelElementSize": 0.7, "mapScale": 1, "levelGoalSo": "clear"},
    {"isEnabled": true, "startLevel": 7, "endLevel": 7, "difficultyCurve": [[0, 20]], "amountCurve": [[0, 0]],
     "elementConfigurationSo": ["Hamster"], "mandatoryRules": [{"elements": ["Hamster", "Hamster"]}],
     "levelElementSize": 0.7, "mapScale": 2, "levelGoalSo": "one_rule"}
  ]
})";

TEST_F(LevelGeneratorCli, PrintsTheLogLinesAndWritesLevelsTheGameAccepts) {
    const fs::path settings = writeSettings(kSteadySettings);
    // `SetUp` makes `dir` but not "out", so this run also shows that the tool creates the folder
    // of its output file.
    const fs::path output = dir / "out" / "levels.json";
    const ToolRun result = run(fmt::format("'{}' --seed 3 --show-difficulty --show-element-difficulty --output '{}'",
                                           settings.string(), output.string()));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const auto configuration = loadGameConfiguration(fs::path(GAME_TEST_ASSETS_DIR) / "config");
    const std::string text = readText(output);
    ASSERT_NO_THROW(checkGeneratedLevels(text, configuration));
    const JsonDocument document = parseJsonDocument(text, "levels.json");
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;
    for (const JsonNode& node : JsonNode::root(document).at("levels").items())
        levels.push_back(
            readLevelEntry(node, configuration.elements, configuration.goals, configuration.spawnerConfigurations));
    ASSERT_EQ(levels.size(), 3u);

    // The lines come in blocks: one line for each generated level, the count, the element
    // difficulties of all levels, then the level difficulties. Section 3-6 has no "isEnabled" and
    // leaves no trace, so the levels are 1, 2 and 7 and the count is 3.
    std::vector<std::string> expected{"Генерация уровня 1 в секции 1-2", "Генерация уровня 2 в секции 1-2",
                                      "Генерация уровня 7 в секции 7-7", "Сгенерировано уровней: 3"};
    // The expected numbers are computed from the levels read back out of the file, so the log has
    // to agree with what was written and not just with what the generator held in memory.
    for (const auto& level : levels)
        for (const auto& element : level->levelElements)
            expected.push_back(fmt::format(
                "{} with difficulty {}", toString(element->elementConfiguration->elementType), element->Difficulty()));
    for (const auto& level : levels)
        expected.push_back(fmt::format("Basic level {} with difficulty {}", level->level, level->LevelDifficulty()));
    EXPECT_EQ(result.out, expected);

    // The difficulty the curve asks for is split evenly (no spread) between the two animals of level 2.
    const auto& second = *levels[1];
    EXPECT_EQ(second.level, 2);
    ASSERT_EQ(second.levelElements.size(), 2u);
    // Level 2 is position 1 of section 1-2, where the difficulty curve gives 14. The subtracted
    // term is 0 here, so each of the two animals gets 14 / 2 = 7.
    EXPECT_FLOAT_EQ(second.levelElements[0]->startedImplulse, (14.0f - 0.25f * 0.0f * 2) / 2);
    // The mandatory rule has no name in the settings, so the expected name is the one built from
    // its elements and their amounts.
    EXPECT_EQ(second.gameRules.at(0)->name, "Cat=1_Dog=1");
    EXPECT_EQ(levels[2]->Goal()->levelGoalType, LevelGoalType::ONE_RULE_GOAL);
    // The amount curve is 0, so no rule is drawn beside the mandatory one. That rule lists Hamster
    // twice, which gives one entry with amount 2.
    EXPECT_EQ(levels[2]->FindLevelElement(ElementType::Hamster)->amount, 2);
}

TEST_F(LevelGeneratorCli, TheSameSeedGivesTheSameLevels) {
    const std::string settings = LEVEL_GENERATOR_EXAMPLE_SETTINGS;
    // Each run gets a new output file. Writing into an existing one would merge with the levels it
    // holds, and the comparison would no longer be between two fresh results.
    ASSERT_EQ(run(fmt::format("'{}' --seed 11 --output '{}'", settings, (dir / "a.json").string())).status, 0);
    ASSERT_EQ(run(fmt::format("'{}' --seed 11 --output '{}'", settings, (dir / "b.json").string())).status, 0);
    ASSERT_EQ(run(fmt::format("'{}' --seed 12 --output '{}'", settings, (dir / "c.json").string())).status, 0);
    EXPECT_EQ(readText(dir / "a.json"), readText(dir / "b.json"));
    // This needs settings whose levels depend on the draws; with levels fixed by mandatory rules
    // alone, two seeds could well write the same bytes.
    EXPECT_NE(readText(dir / "a.json"), readText(dir / "c.json"));
}

TEST_F(LevelGeneratorCli, ImpossibleSettingsStopBeforeGeneratingAndLeaveTheOutputAlone) {
    struct Case {
        const char* what;
        const char* settings;
        const char* error;
    };
    // The messages name the settings file and the path of the entry at fault. A section without
    // "isEnabled" counts as not enabled, which is what the third case relies on. For the text that
    // is not JSON, just the file name is expected, leaving the parser's wording open.
    const std::vector<Case> cases{
        {"start above end",
         R"({"generationSections": [{"isEnabled": true, "startLevel": 9, "endLevel": 4, "difficultyCurve": [[0, 1]],
             "amountCurve": [[0, 1]], "elementConfigurationSo": ["Cat"], "levelElementSize": 1, "mapScale": 1,
             "levelGoalSo": "clear"}]})",
         "settings.json: /generationSections/0/endLevel: endLevel 4 is below startLevel 9"},
        {"no sections", R"({"generationSections": []})", "settings.json: /generationSections: expected at least 1"},
        {"nothing enabled",
         R"({"generationSections": [{"difficultyCurve": [[0, 1]], "amountCurve": [[0, 1]],
             "elementConfigurationSo": ["Cat"], "levelElementSize": 1, "mapScale": 1, "levelGoalSo": "clear"}]})",
         "settings.json: /generationSections: no section has \"isEnabled\": true"},
        {"not JSON", "{", "settings.json"},
    };
    const fs::path output = dir / "levels.json";
    for (const auto& c : cases) {
        // Written anew for every case, so a case that did overwrite the output can't make the
        // following ones fail as well.
        std::ofstream(output) << "previous";
        const ToolRun result =
            run(fmt::format("'{}' --output '{}'", writeSettings(c.settings).string(), output.string()));
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.what << ": " << result.err;
        // No "Генерация уровня" line may appear: the settings have to be refused before the first
        // level is begun.
        EXPECT_TRUE(result.out.empty()) << c.what;
        EXPECT_EQ(readText(output), "previous") << c.what;
    }
    // Without readable settings the status just has to be non-zero; the exact value 1 is expected
    // for settings that were read and refused.
    EXPECT_NE(run(fmt::format("'{}'", (dir / "missing.json").string())).status, 0);
    EXPECT_NE(run("").status, 0) << "the settings file is required";
}

// Levels 2 and 3 of two animals, settled at the first attempt whatever the draws.
constexpr const char* kLevelsTwoAndThree = R"({"generationSections": [
    {"isEnabled": true, "startLevel": 2, "endLevel": 3, "difficultyCurve": [[0, 10]], "amountCurve": [[0, 0]],
     "elementConfigurationSo": ["Cat", "Dog"], "mandatoryRules": [{"elements": ["Cat", "Dog"]}],
     "levelElementSize": 0.7, "mapScale": 1, "levelGoalSo": "clear"}]})";

// A hand-made level in the shipped file's layout.
std::string handMadeLevel(int number, const char* element = "Cat") {
    // Doubled braces are literal ones for fmt, and the two single pairs take the number and the
    // element. The indentation matters, because a later check expects this text byte for byte in
    // the tool's output. The rule asks for "Cat" whatever `element` is, so passing an unknown name
    // spoils just the entry under "levelElements".
    return fmt::format(R"(    {{
      "level": {},
      "levelName": "Harbour",
      "goal": "clear",
      "additionalSpaceBetweenLevelElements": 0.5,
      "levelElements": [
        {{"element": "{}", "amount": 3, "startedImplulse": 0.8}}
      ],
      "spawners": [
        {{"spawner": "top_left", "overrideSpawnReloadTicks": 120}}
      ],
      "rules": [
        {{"elements": ["Cat"]}}
      ]
    }})",
                       number, element);
}

// Joins the entries with the line breaks and indentation that the tool itself uses. This lets a
// test compare the start of the written file with text built here.
std::string levelList(const std::vector<std::string>& levels) {
    std::string text = "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += (i > 0 ? ",\n" : "") + levels[i];
    return text + "\n  ]\n}\n";
}

TEST_F(LevelGeneratorCli, GeneratedLevelsGoIntoTheLevelListTheOutputHolds) {
    const fs::path settings = writeSettings(kLevelsTwoAndThree);
    const fs::path output = dir / "levels.json";
    // Level 3 is there already, and is made anew; level 1 stays as it is written.
    std::ofstream(output) << levelList({handMadeLevel(1), handMadeLevel(3)});
    const ToolRun merged =
        run(fmt::format("'{}' --seed 4 --show-difficulty --output '{}'", settings.string(), output.string()));
    ASSERT_EQ(merged.status, 0) << merged.err;

    const std::string text = readText(output);
    // `rfind` with position 0 tests whether the text starts with the prefix. It shows that level 1
    // kept its bytes and that the generated level 2 follows it directly in the same layout.
    EXPECT_EQ(text.rfind("{\n  \"levels\": [\n" + handMadeLevel(1) + ",\n    {\n      \"level\": 2,", 0), 0u) << text;
    const auto configuration = loadGameConfiguration(fs::path(GAME_TEST_ASSETS_DIR) / "config");
    const auto levels = readLevels(parseJsonDocument(text, "levels.json"), configuration.elements, configuration.goals,
                                   configuration.spawnerConfigurations);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2]->levelName, "Basic level") << "the generated level 3 replaced the hand-made one";
    // The generation lines and the count come first, so the last three lines are the difficulties.
    // Taking them from the end needs at least three lines of output. Level 1 is among them
    // although this run did not generate it.
    std::vector<std::string> difficulties(merged.out.end() - 3, merged.out.end());
    EXPECT_EQ(difficulties,
              (std::vector<std::string>{fmt::format("Harbour 1 with difficulty {}", levels[0]->LevelDifficulty()),
                                        fmt::format("Basic level 2 with difficulty {}", levels[1]->LevelDifficulty()),
                                        fmt::format("Basic level 3 with difficulty {}", levels[2]->LevelDifficulty())}))
        << "the whole list's difficulties";

    // The file now holds the generated levels 2 and 3, which are replaced by equal ones because
    // the seed is the same. Level 1 has to survive a second reading and writing unchanged.
    const ToolRun again =
        run(fmt::format("'{}' --seed 4 --show-difficulty --output '{}'", settings.string(), output.string()));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readText(output), text) << "the same run over its own output writes the same bytes";

    // The list now starts at level 2, and the run still succeeds: with the listed levels dropped,
    // nothing stands before the generated ones.
    ASSERT_EQ(run(fmt::format("'{}' --seed 4 --clear --output '{}'", settings.string(), output.string())).status, 0);
    const auto cleared = parseJsonDocument(readText(output), "levels.json");
    ASSERT_EQ(cleared.root.at("levels").size(), 2u) << "--clear keeps none of the listed levels";
    EXPECT_EQ(cleared.root.at("levels").at(0).at("level"), 2);
}

TEST_F(LevelGeneratorCli, AListTheGameCouldNotLoadIsNotWritten) {
    struct Case {
        const char* what;
        std::string listed;
        // For the first case this points into `levelThree`, so that string has to be declared
        // before the cases and outlive them. `listed` owns its text because it is put together at
        // run time.
        const char* settings;
        const char* error;
    };
    // The section shrinks to level 3 alone. Next to a listed level 1, this leaves number 2 without
    // a level.
    const std::string levelThree = replaced(kLevelsTwoAndThree, "\"startLevel\": 2", "\"startLevel\": 3");
    // The cases fail at different depths: the numbering of the merged list, the JSON syntax, an
    // element's name and a number's range. 1e309 is well-formed JSON but lies above the largest
    // double, about 1.8e308.
    const std::vector<Case> cases{
        {"a gap before the generated levels", levelList({handMadeLevel(1)}), levelThree.c_str(),
         "level_generator: levels.json: /levels: level 2 is missing"},
        {"a file that is no level list", "{", kLevelsTwoAndThree, "level_generator: levels.json"},
        {"a listed level the game refuses", levelList({handMadeLevel(1, "Kat")}), kLevelsTwoAndThree,
         "levels.json: /levels/0/levelElements/0/element: unknown element \"Kat\""},
        {"a number beyond a double", replaced(levelList({handMadeLevel(1)}), "\"amount\": 3", "\"amount\": 1e309"),
         kLevelsTwoAndThree, "levels.json: /levels/0/levelElements/0/amount: number out of range: 1e309"},
    };
    const fs::path output = dir / "levels.json";
    for (const Case& c : cases) {
        std::ofstream(output) << c.listed;
        const ToolRun result =
            run(fmt::format("'{}' --seed 1 --output '{}'", writeSettings(c.settings).string(), output.string()));
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.what << ": " << result.err;
        // Comparing the whole text also catches an output that was cut short or rewritten in
        // another layout before the run failed.
        EXPECT_EQ(readText(output), c.listed) << c.what;
    }
}

TEST_F(LevelGeneratorCli, DistributionsListEveryWayToSplitARule) {
    // This mode needs no settings file. Splitting 2 between two types gives three lines, ordered
    // by the first number, then the next, and zero shares are listed as well.
    const ToolRun two = run("--distributions 2 2");
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.out, (std::vector<std::string>{"[0, 2]", "[1, 1]", "[2, 0]"}));
    EXPECT_EQ(run("--distributions 1 3").out, (std::vector<std::string>{"[0, 0, 1]", "[0, 1, 0]", "[1, 0, 0]"}));
    // Refused are a total above the accepted range, a split among no types and a negative total.
    // The status is 1 and no part of a list is printed.
    for (const char* bad : {"--distributions 6 2", "--distributions 2 0", "--distributions -1 2"}) {
        const ToolRun refused = run(bad);
        EXPECT_EQ(refused.status, 1) << bad;
        EXPECT_TRUE(refused.out.empty()) << bad;
    }
}

TEST_F(LevelGeneratorCli, SetRuleChangesWhatARuleAsksForBeforeTheSettingsAreChecked) {
    // Without the change no rule has the three elements the section draws.
    const fs::path settings = writeSettings(R"({"rules": [{"name": "pair", "elements": ["Cat", "Dog"]}],
      "generationSections": [
        {"isEnabled": true, "startLevel": 1, "endLevel": 2, "difficultyCurve": [[0, 5]], "amountCurve": [[0, 3]],
         "ruleDifficulties": [{"difficultyValue": 3}], "elementConfigurationSo": ["Cat", "Dog"],
         "levelElementSize": 1, "mapScale": 1, "levelGoalSo": "clear"}]})");
    const fs::path output = dir / "levels.json";
    // The section draws rules of 3 elements while "pair" has 2, so the check fails before any
    // level is made.
    const ToolRun unchanged = run(fmt::format("'{}' --seed 1", settings.string()));
    EXPECT_EQ(unchanged.status, 1);
    EXPECT_NE(unchanged.err.find("/generationSections/0/ruleDifficulties: no rule of \"rules\" with 3 elements"),
              std::string::npos)
        << unchanged.err;

    // The flag turns "pair" into a rule of 3 elements, the size the section draws. The settings
    // file itself stays as it was, so success shows that the change is applied before the check.
    const ToolRun changed =
        run(fmt::format("'{}' --seed 1 --set-rule pair Cat,Dog,Dog --output '{}'", settings.string(), output.string()));
    ASSERT_EQ(changed.status, 0) << changed.err;
    const auto written = parseJsonDocument(readText(output), "levels.json");
    for (const auto& level : written.root.at("levels"))
        for (const auto& rule : level.at("rules")) {
            // The changed rule keeps its name, and an element that is asked for twice is written
            // twice.
            EXPECT_EQ(rule.at("name"), "pair");
            EXPECT_EQ(rule.at("elements"), nlohmann::json({"Cat", "Dog", "Dog"}));
        }

    // Refused changes, with settings that would do without them.
    const fs::path valid =
        writeSettings(replaced(readText(settings), "\"difficultyValue\": 3", "\"difficultyValue\": 2"));
    // With difficulty 2 the unchanged "pair" fits the section, so a status of 1 has to come from
    // the flag. The index in "/elements/1" counts from 0 within the comma-separated list, which
    // makes it "Kat".
    const std::vector<std::pair<std::string, std::string>> refused{
        {"--set-rule trio Cat,Dog,Dog", "level_generator: --set-rule trio: settings.json has no rule of that name"},
        {"--set-rule pair Cat,Kat", "level_generator: --set-rule pair: /elements/1: unknown element \"Kat\""},
        {"--set-rule pair Cat,Cat_PIRATE", "cannot ask for the pirate"},
    };
    for (const auto& [flags, error] : refused) {
        const ToolRun result = run(fmt::format("'{}' --seed 1 {}", valid.string(), flags));
        EXPECT_EQ(result.status, 1) << flags;
        EXPECT_NE(result.err.find(error), std::string::npos) << flags << ": " << result.err;
    }
    // The control for the loop above: the same settings pass once the flag is gone.
    EXPECT_EQ(run(fmt::format("'{}' --seed 1", valid.string())).status, 0);
}

TEST_F(LevelGeneratorCli, TheShippedLevelsAreWhatTheMakeLevelsScriptMakes) {
    const fs::path root = fs::path(GAME_TEST_ASSETS_DIR).parent_path();
    const std::string script = readText(root / "tools" / "make_levels.sh");
    // The settings path and the seed are taken from the script, so this test follows when the
    // script changes. `wordAfter` leaves the prefix out, hence it is put back in front.
    const std::string settings = "src/level_generator/" + wordAfter(script, "src/level_generator/");
    const std::string seed = wordAfter(script, "--seed ");
    // If the script no longer mentioned the folder, `settings` would be the bare prefix. Stopping
    // here gives a clearer failure than running the tool on a directory.
    ASSERT_TRUE(settings.ends_with(".json")) << settings;
    ASSERT_FALSE(seed.empty());
    const fs::path shipped = root / "assets" / "config" / "levels.json";
    const fs::path copy = dir / "levels.json";
    // The tool merges into the list it finds, so it starts from the shipped levels, as levels
    // outside the enabled sections can come from nowhere else. Working on a copy keeps the source
    // tree unchanged.
    fs::copy_file(shipped, copy);
    const ToolRun result = run(fmt::format("'{}' --seed {} --config-dir '{}' --output '{}'", (root / settings).string(),
                                           seed, (root / "assets" / "config").string(), copy.string()));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readText(copy), readText(shipped)) << "run tools/make_levels.sh after changing the settings";
}

TEST_F(LevelGeneratorCli, ALevelThatNeverBalancesFailsTheRunNamingTheToleranceAndIsNotWritten) {
    // Each level has room for one rule only, and no rule asks for both animals: no attempt can balance them.
    const fs::path settings = writeSettings(R"({"rules": [{"elements": ["Cat", "Cat"]}, {"elements": ["Dog"]}],
      "generationSections": [
        {"isEnabled": true, "startLevel": 4, "endLevel": 4, "difficultyCurve": [[0, 5]], "amountCurve": [[0, 1]],
         "difficultyTolerance": 0, "ruleDifficulties": [{"difficultyValue": 1}, {"difficultyValue": 2}],
         "elementConfigurationSo": ["Cat", "Dog"], "levelElementSize": 1, "mapScale": 1, "levelGoalSo": "clear"}]})");
    const fs::path output = dir / "levels.json";
    const ToolRun result = run(fmt::format("'{}' --seed 2 --output '{}'", settings.string(), output.string()));

    EXPECT_EQ(result.status, 1);
    // One drawn rule already reaches the amount of 1. It gives either two cats and no dog, (2 - 0)
    // / 2 = 1, or one dog and no cat, (1 - 0) / 1 = 1. Every attempt therefore reports a
    // difference of 1 against the tolerance 0, up to the limit of 100.
    std::vector<std::string> expected{"Генерация уровня 4 в секции 4-4"};
    for (int attempt = 1; attempt <= 100; ++attempt)
        expected.push_back(fmt::format("Попытка {}, difference=1, > 0, пробуем ещё.", attempt));
    expected.push_back("Не удалось соблюсти разброс, берём базовый пустой результат");
    // The empty fallback level is still counted here; the run is failed afterwards, through the
    // message on the error stream.
    expected.push_back("Сгенерировано уровней: 1");
    EXPECT_EQ(result.out, expected);
    EXPECT_NE(result.err.find("settings.json: /generationSections/0/difficultyTolerance: level 4: none of the "
                              "attempts kept the shares of the animals within difficultyTolerance 0"),
              std::string::npos)
        << result.err;
    // The file did not exist before, so the failed run must not leave an empty or partial one
    // either.
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
} // namespace game
