// The authors' level generator: reads generation settings from a JSON file, generates the levels of every enabled
// section with their log lines on standard output (the tool's report), checks each level the way the game checks
// levels.json, and optionally writes them as a levels.json file. Errors go to standard error with a non-zero exit
// status.
#include "engine/storage/file_system.h"
#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/level_container.h"
#include "game/core/util/game_random.h"
#include "game/host/assets_location.h"
#include "game/host/standard_error_log.h"
#include "level_generator/generator_settings.h"
#include "level_generator/level_export.h"
#include "level_generator/level_generator_so.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace {

struct Flags {
    std::string settingsFile;
    std::string configDir; // empty: the game's own config folder
    std::optional<std::uint32_t> seed;
    std::string output;
    bool showDifficulty = false;
    bool showElementDifficulty = false;
};

/// Written beside `path` first, flushed, then renamed over it, so a failed run never leaves half a file.
void writeAtomically(const std::filesystem::path& path, const std::string& text) {
    engine::storage::PosixFileSystem files;
    if (path.has_parent_path())
        files.createDirectories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".tmp";
    try {
        files.writeFileDurably(temp, text);
        files.renameFile(temp, path);
    } catch (...) {
        files.removeFile(temp);
        throw;
    }
}

int run(const Flags& flags) {
    const game::GameConfiguration configuration = game::loadGameConfiguration(
        flags.configDir.empty() ? game::defaultAssetsDir() / "config" : std::filesystem::path(flags.configDir));
    const std::filesystem::path settingsPath(flags.settingsFile);
    const game::JsonDocument document =
        game::readJsonDocument(settingsPath.parent_path(), settingsPath.filename().string());
    game::GeneratorSettings settings = game::readGeneratorSettings(document, configuration);

    // The log lines are the tool's output: plain text, one per line, nothing added.
    auto log = std::make_shared<spdlog::logger>("level_generator", std::make_shared<spdlog::sinks::stdout_sink_st>());
    log->set_pattern("%v");
    log->set_level(spdlog::level::trace);

    game::GameRandom random(flags.seed ? *flags.seed : std::random_device()());
    game::LevelGeneratorSo::SeedSource shuffleSeeds;
    if (flags.seed) {
        // With a seed every shuffle is repeatable too.
        shuffleSeeds = [seeds = std::mt19937(*flags.seed ^ 0x9e3779b9u)]() mutable { return seeds(); };
    }
    game::LevelGeneratorSo generator(random, log, shuffleSeeds);
    generator.generationSections = std::move(settings.generationSections);
    generator.rulesDictionary = std::move(settings.rulesDictionary);

    game::LevelContainer container;
    for (auto& level : generator.GenerateLevels())
        container.AddConfiguration(std::move(level));
    log->flush();

    const std::string levels = game::levelsToJson(container.LevelConfigurations()).dump(2) + "\n";
    game::checkGeneratedLevels(levels, configuration);

    if (flags.showElementDifficulty)
        for (const auto& level : container.LevelConfigurations())
            for (const auto& element : level->levelElements)
                element->CalculateDifficulty(*log);
    if (flags.showDifficulty)
        container.ShodDifficulty(*log);
    log->flush();

    if (!flags.output.empty())
        writeAtomically(flags.output, levels);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates levels from a generation settings file and checks them as the game checks its levels."};
    Flags flags;
    app.add_option("settings", flags.settingsFile, "the generation settings (JSON)")->required();
    app.add_option("--config-dir", flags.configDir,
                   "the game's configuration folder (elements and goals; default: the game's assets/config)");
    app.add_option("--seed", flags.seed, "seed of the random draws; the same seed gives the same levels");
    app.add_option("--output", flags.output, "write the generated levels to this file, in levels.json form");
    app.add_flag("--show-difficulty", flags.showDifficulty, "log every generated level's difficulty");
    app.add_flag("--show-element-difficulty", flags.showElementDifficulty,
                 "log the difficulty of every element of every generated level");
    CLI11_PARSE(app, argc, argv);
    game::logToStandardError(); // what the game's code logs on the way; the generation lines stay on stdout
    try {
        return run(flags);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "level_generator: %s\n", error.what());
        return 1;
    }
}
