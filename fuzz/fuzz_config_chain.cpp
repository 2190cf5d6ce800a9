// Fuzzes the configuration loaders as the game runs them: game, boat, behaviours, elements, goals, spawners and
// levels, then boosters and tutorials. The input is split at NUL bytes into those files in that order; an empty or
// missing part is the shipped file. Every bad input must end in a ConfigError (file and pointer), nothing else.
#include "fuzz_support.h"

#include "game/core/boosters/booster_loader.h"
#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/level_service.h"
#include "game/core/tutorial/tutorial_loader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::array<const char*, 9> kFiles = {"game.json",  "boat.json",     "behaviours.json",
                                           "elements.json", "goals.json", "spawners.json",
                                           "levels.json", "boosters.json", "tutorials.json"};

std::map<std::string, std::string>& shipped() {
    static std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> t;
        for (const char* name : kFiles) {
            std::ifstream in(std::filesystem::path(GAME_FUZZ_CONFIG_DIR) / name, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            t[name] = text.str();
        }
        return t;
    }();
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string> texts = shipped();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    for (std::size_t file = 0; file < kFiles.size() && begin <= input.size(); ++file) {
        const std::size_t end = std::min(input.find('\0', begin), input.size());
        if (end > begin) texts[kFiles[file]] = input.substr(begin, end - begin);
        begin = end + 1;
    }
    try {
        const game::GameConfiguration configuration = game::loadGameConfiguration(
            [&texts](const std::string& name) { return game::parseJsonDocument(texts.at(name), name); });
        const game::LevelService levels(configuration.levels);
        for (const auto& level : configuration.levels) (void)level->LevelDifficulty();
        (void)levels.GetLevelAfter(std::numeric_limits<std::int32_t>::max());
        (void)game::readBoosters(game::parseJsonDocument(texts.at("boosters.json"), "boosters.json"));
        (void)game::readTutorials(game::parseJsonDocument(texts.at("tutorials.json"), "tutorials.json"));
    } catch (const game::ConfigError& error) {
        if (error.file().empty()) fuzz::broken("a config error without its file");
    }
    return 0;
}
