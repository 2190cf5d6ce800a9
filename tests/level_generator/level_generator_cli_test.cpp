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

struct ToolRun {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelGeneratorCli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("level-generator-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path writeSettings(const std::string& text) const {
        const fs::path path = dir / "settings.json";
        std::ofstream(path) << text;
        return path;
    }

    ToolRun run(const std::string& arguments) const {
        const std::string command = fmt::format("'{}' {} >'{}' 2>'{}'", LEVEL_GENERATOR_EXE, arguments,
                                                (dir / "stdout").string(), (dir / "stderr").string());
        ToolRun result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream out(readText(dir / "stdout"));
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

    std::vector<std::string> expected{"Генерация уровня 1 в секции 1-2", "Генерация уровня 2 в секции 1-2",
                                      "Генерация уровня 7 в секции 7-7", "Сгенерировано уровней: 3"};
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
    EXPECT_FLOAT_EQ(second.levelElements[0]->startedImplulse, (14.0f - 0.25f * 0.0f * 2) / 2);
    EXPECT_EQ(second.gameRules.at(0)->name, "Cat=1_Dog=1");
    EXPECT_EQ(levels[2]->Goal()->levelGoalType, LevelGoalType::ONE_RULE_GOAL);
    EXPECT_EQ(levels[2]->FindLevelElement(ElementType::Hamster)->amount, 2);
}

TEST_F(LevelGeneratorCli, TheSameSeedGivesTheSameLevels) {
    const std::string settings = LEVEL_GENERATOR_EXAMPLE_SETTINGS;
    ASSERT_EQ(run(fmt::format("'{}' --seed 11 --output '{}'", settings, (dir / "a.json").string())).status, 0);
    ASSERT_EQ(run(fmt::format("'{}' --seed 11 --output '{}'", settings, (dir / "b.json").string())).status, 0);
    ASSERT_EQ(run(fmt::format("'{}' --seed 12 --output '{}'", settings, (dir / "c.json").string())).status, 0);
    EXPECT_EQ(readText(dir / "a.json"), readText(dir / "b.json"));
    EXPECT_NE(readText(dir / "a.json"), readText(dir / "c.json"));
}

TEST_F(LevelGeneratorCli, ImpossibleSettingsStopBeforeGeneratingAndLeaveTheOutputAlone) {
    struct Case {
        const char* what;
        const char* settings;
        const char* error;
    };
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
        std::ofstream(output) << "previous";
        const ToolRun result =
            run(fmt::format("'{}' --output '{}'", writeSettings(c.settings).string(), output.string()));
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.what;
        EXPECT_EQ(readText(output), "previous") << c.what;
    }
    EXPECT_NE(run(fmt::format("'{}'", (dir / "missing.json").string())).status, 0);
    EXPECT_NE(run("").status, 0) << "the settings file is required";
}

TEST_F(LevelGeneratorCli, ALevelWithoutRulesFailsTheRunAndIsNotWritten) {
    // No rule to draw: every attempt finds nothing and the level is left without rules and elements.
    const fs::path settings = writeSettings(R"({"generationSections": [
        {"isEnabled": true, "startLevel": 4, "endLevel": 4, "difficultyCurve": [[0, 5]], "amountCurve": [[0, 3]],
         "ruleDifficulties": [{"difficultyValue": 2}], "elementConfigurationSo": ["Cat", "Dog"],
         "levelElementSize": 1, "mapScale": 1, "levelGoalSo": "clear"}]})");
    const fs::path output = dir / "levels.json";
    const ToolRun result = run(fmt::format("'{}' --output '{}'", settings.string(), output.string()));

    EXPECT_EQ(result.status, 1);
    std::vector<std::string> expected{"Генерация уровня 4 в секции 4-4"};
    for (int attempt = 1; attempt <= 100; ++attempt)
        expected.push_back(fmt::format("Попытка {}: total=0, пробуем заново.", attempt));
    expected.push_back("Не удалось соблюсти разброс, берём базовый пустой результат");
    expected.push_back("Сгенерировано уровней: 1");
    EXPECT_EQ(result.out, expected);
    EXPECT_NE(result.err.find("generated level 4: /levels/0/levelElements"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
} // namespace game
