// The authors' level generator: reads generation settings from a JSON file, generates the levels of every enabled
// section with their log lines on standard output (the tool's report), checks each level the way the game checks
// levels.json, and optionally writes them into a levels.json file, beside the levels that file already holds.
// Errors go to standard error with a non-zero exit status.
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
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Flags {
    std::string settingsFile;
    std::string configDir; // empty: the game's own config folder
    std::optional<std::uint32_t> seed;
    std::string output;
    bool clear = false;
    bool showDifficulty = false;
    bool showElementDifficulty = false;
    std::vector<int> distributions;                            // remaining, parts
    std::vector<std::pair<std::string, std::string>> setRules; // rule name, comma-separated element names
};

/// Written beside `path` first, flushed, then renamed over it, so a failed run never leaves half a file.
void writeAtomically(const fs::path& path, const std::string& text) {
    engine::storage::PosixFileSystem files;
    if (path.has_parent_path())
        files.createDirectories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    try {
        files.writeFileDurably(temp, text);
        files.renameFile(temp, path);
    } catch (...) {
        files.removeFile(temp);
        throw;
    }
}

/// The report: plain text on standard output, one line each, nothing added.
std::shared_ptr<spdlog::logger> reportLog() {
    auto log = std::make_shared<spdlog::logger>("level_generator", std::make_shared<spdlog::sinks::stdout_sink_st>());
    log->set_pattern("%v");
    log->set_level(spdlog::level::trace);
    return log;
}

// --distributions splits a rule's slots between at most this many animals (the kinds of element there are).
constexpr int kMaxSplitParts = 8;

/// A rule split between animals, as GameRuleSo lists them: every way to share `remaining` slots among `parts`.
int printDistributions(const std::vector<int>& request) {
    const int remaining = request[0];
    const int parts = request[1];
    if (remaining < 0 || remaining > game::kMaxElementsInRule || parts < 1 || parts > kMaxSplitParts)
        throw std::invalid_argument(fmt::format("--distributions {} {}: a rule's 0 to {} slots are split between "
                                                "1 to {} animals",
                                                remaining, parts, game::kMaxElementsInRule, kMaxSplitParts));
    std::vector<std::int32_t> current;
    std::vector<std::vector<std::int32_t>> results;
    game::GameRuleSo::GetAllDistributions(remaining, parts, current, 0, results);
    auto log = reportLog();
    for (const auto& split : results)
        log->info("[{}]", fmt::join(split, ", "));
    log->flush();
    return 0;
}

/// --set-rule: the rules of that name ask for the given elements instead. The elements are read as a rule of the
/// settings file would be, so the same checks apply; names that match no rule are an error.
class RuleChanges {
public:
    RuleChanges(const std::vector<std::pair<std::string, std::string>>& changes,
                const game::GameConfiguration& configuration, spdlog::logger& log)
        : _log(log) {
        for (const auto& [name, elements] : changes) {
            nlohmann::json list = nlohmann::json::array();
            std::istringstream names(elements);
            for (std::string element; std::getline(names, element, ',');)
                list.push_back(element);
            const game::JsonDocument document =
                game::parseJsonDocument(nlohmann::json{{"elements", list}}.dump(), "--set-rule " + name);
            _changes[name] = game::readGameRule(game::JsonNode::root(document), configuration.elements)->gameRule;
        }
    }

    std::shared_ptr<const game::GameRuleSo> operator()(std::shared_ptr<const game::GameRuleSo> rule) {
        const auto change = _changes.find(rule->name);
        if (change == _changes.end())
            return rule;
        _used.insert(rule->name);
        auto edited = std::make_shared<game::GameRule>(*rule->gameRule);
        game::GameRuleSo::SetScoreConditionsViaReflection(edited.get(), change->second->scoreConditions, _log);
        auto asset = std::make_shared<game::GameRuleSo>(*rule);
        asset->gameRule = std::move(edited);
        return asset;
    }

    /// Throws for a name that matched no rule of the settings.
    void requireAllUsed(const std::string& settingsFile) const {
        for (const auto& change : _changes)
            if (!_used.contains(change.first))
                throw std::invalid_argument("--set-rule " + change.first + ": " + settingsFile +
                                            " has no rule of that name in its \"rules\"");
    }

private:
    spdlog::logger& _log;
    std::map<std::string, std::shared_ptr<const game::GameRule>> _changes;
    std::set<std::string> _used;
};

/// What the tool writes: each level's asset with the JSON written for it, by level number.
struct ListedLevel {
    std::shared_ptr<const game::LevelConfigurationSo> asset;
    nlohmann::ordered_json text;
};

/// The levels `path` already holds, each read back as the game reads it and kept as the file writes it.
std::map<std::int32_t, ListedLevel> readLevelList(const fs::path& path, const game::GameConfiguration& configuration) {
    const std::string name = path.filename().string();
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw game::ConfigError(name, "", "cannot open " + path.string());
    std::ostringstream text;
    text << stream.rdbuf();
    // Read once: for the game's checks, and with its keys in the file's order, for writing kept levels as they stand.
    const game::JsonDocument document = game::parseJsonDocument(text.str(), name);
    const game::JsonNode root = game::JsonNode::root(document);
    root.allowOnly({"levels"});
    std::vector<std::shared_ptr<const game::LevelConfiguration>> read;
    std::map<std::int32_t, ListedLevel> levels;
    for (const game::JsonNode& entry : root.at("levels").items()) {
        read.push_back(game::readLevelEntry(entry, configuration.elements, configuration.goals,
                                            configuration.spawnerConfigurations));
        if (!levels.emplace(read.back()->level, ListedLevel{}).second)
            entry.at("level").fail("level " + std::to_string(read.back()->level) + " is listed twice");
    }
    const auto ordered = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (ordered.is_discarded())
        throw game::ConfigError(document.file, "", "cannot be written again as it stands (a number beyond a double?)");
    for (std::size_t i = 0; i < read.size(); ++i)
        levels[read[i]->level] = {std::make_shared<const game::LevelConfigurationSo>(read[i]),
                                  ordered.at("levels").at(i)};
    return levels;
}

int run(const Flags& flags) {
    if (!flags.distributions.empty())
        return printDistributions(flags.distributions);

    const game::GameConfiguration configuration = game::loadGameConfiguration(
        flags.configDir.empty() ? game::defaultAssetsDir() / "config" : fs::path(flags.configDir));
    auto log = reportLog();
    const fs::path settingsPath(flags.settingsFile);
    const game::JsonDocument document =
        game::readJsonDocument(settingsPath.parent_path(), settingsPath.filename().string());
    RuleChanges changes(flags.setRules, configuration, *log);
    const game::GeneratorSettings settings = game::readGeneratorSettings(
        document, configuration, [&changes](auto rule) { return changes(std::move(rule)); });
    changes.requireAllUsed(document.file);

    // The list the run writes starts with the levels the output file holds, unless --clear empties it.
    game::LevelContainer container;
    std::map<std::int32_t, ListedLevel> listed;
    if (!flags.output.empty() && fs::exists(flags.output))
        listed = readLevelList(flags.output, configuration);
    for (const auto& [number, level] : listed)
        container.AddConfiguration(level.asset);
    if (flags.clear) {
        container.ClearConfigurations();
        listed.clear();
    }

    game::GameRandom random(flags.seed ? *flags.seed : std::random_device()());
    game::LevelGeneratorSo::SeedSource shuffleSeeds;
    if (flags.seed) {
        // With a seed every shuffle is repeatable too.
        shuffleSeeds = [seeds = std::mt19937(*flags.seed ^ 0x9e3779b9u)]() mutable { return seeds(); };
    }
    game::LevelGeneratorSo generator(random, log, shuffleSeeds);
    generator.generationSections = settings.generationSections;
    generator.rulesDictionary = settings.rulesDictionary;
    const auto generated = generator.GenerateLevels();
    log->flush();
    game::checkLevelsSettled(settings, generated);

    // A generated level takes the place of the listed level of its number; the list stays in level order.
    for (const auto& asset : generated)
        listed[asset->LevelConfiguration()->level] = {asset, game::levelToJson(*asset->LevelConfiguration())};
    container.ClearConfigurations();
    std::vector<nlohmann::ordered_json> texts;
    for (const auto& [number, level] : listed) {
        container.AddConfiguration(level.asset);
        texts.push_back(level.text);
    }
    const std::string levels = game::levelsFileText(texts);
    game::checkGeneratedLevels(levels, configuration);
    if (container.LevelConfigurations().size() > generated.size()) {
        // Beside levels of its own the file is the game's level list: it must load as the game loads levels.json.
        const fs::path output(flags.output);
        (void)game::readLevels(game::parseJsonDocument(levels, output.filename().string()), configuration.elements,
                               configuration.goals, configuration.spawnerConfigurations);
    }

    if (flags.showElementDifficulty)
        for (const auto& asset : container.LevelConfigurations())
            for (const auto& element : asset->LevelConfiguration()->levelElements)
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
    app.add_option("settings", flags.settingsFile, "the generation settings (JSON)");
    app.add_option("--config-dir", flags.configDir,
                   "the game's configuration folder (elements and goals; default: the game's assets/config)");
    app.add_option("--seed", flags.seed, "seed of the random draws; the same seed gives the same levels");
    app.add_option("--output", flags.output,
                   "write the level list to this levels.json file; the levels it already holds stay, and each "
                   "generated level replaces the one of its number");
    app.add_flag("--clear", flags.clear, "start the level list empty: the output holds the generated levels only");
    app.add_flag("--show-difficulty", flags.showDifficulty, "log the difficulty of every level of the list");
    app.add_flag("--show-element-difficulty", flags.showElementDifficulty,
                 "log the difficulty of every element of every level of the list");
    app.add_option("--set-rule", flags.setRules,
                   "NAME ELEMENTS: the settings' rules called NAME ask for ELEMENTS instead (comma-separated, one "
                   "element name per boat slot)");
    app.add_option("--distributions", flags.distributions,
                   "REMAINING PARTS: print every way to split a rule's REMAINING slots between PARTS animals, and "
                   "nothing else")
        ->expected(2);
    CLI11_PARSE(app, argc, argv);
    if (flags.distributions.empty() && flags.settingsFile.empty()) {
        std::fprintf(stderr, "level_generator: the settings file is required\n%s", app.help().c_str());
        return 1;
    }
    game::logToStandardError(); // what the game's code logs on the way; the generation lines stay on stdout
    try {
        return run(flags);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "level_generator: %s\n", error.what());
        return 1;
    }
}
