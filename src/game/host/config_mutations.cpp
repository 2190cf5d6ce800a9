/*
 * Tries out the game's configuration by changing one number at a time and playing the result.
 * listConfigMutations pairs each number in the JSON files with several replacement values and a
 * level expected to use it. runConfigMutation then builds a temporary assets folder with one such
 * change, lets a scripted player run the game on it and deletes the folder. The outcome comes from
 * where the run stops: an exception while the host is built, an exception while playing, a frame
 * limit, or a normal end whose log may still name the changed value.
 */
#include "game/host/config_mutations.h"

#include "game/core/configuration/config_json.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/game_host.h"
#include "game/host/popup_layer.h"
#include "game/host/scripted_player.h"
#include "game/platform/sdk_settings.h"

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Stands in for 1e309 while the document is a JSON value: no double holds the number itself.
constexpr std::string_view kOverflowMark = "\x01overflow\x01";

std::string readText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    // An empty file sets the fail bit of `text`, not an exception, and yields an empty string.
    text << stream.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // One test covers both opening and writing, since output to a stream that failed to open
    // leaves it failed.
    if (!stream)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::filesystem::path> configFiles(const std::filesystem::path& configDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(configDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the list of mutations in a stable
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

/// Which level plays an entry of the shipped files: the lowest level that places an element, names a spawner, or
/// places an element with a behaviour.
class LevelChooser {
public:
    // The order of the passes matters: levels fill m_byElement first, and the element pass reads
    // it to give behaviours a level. The m_...At vectors run parallel to the JSON arrays, so a
    // position in a file can be turned into a level number or a name later.
    explicit LevelChooser(const std::filesystem::path& configDir) {
        const Json levels = parse(configDir / "levels.json");
        const Json elements = parse(configDir / "elements.json");
        for (const Json& level : levels.value("levels", Json::array())) {
            const int number = level.value("level", 1);
            m_levelAt.push_back(number);
            for (const Json& placed : level.value("levelElements", Json::array()))
                lowest(m_byElement, placed.value("element", std::string()), number);
            for (const Json& spawner : level.value("spawners", Json::array()))
                lowest(m_bySpawner, spawner.value("spawner", std::string()), number);
        }
        for (const Json& element : elements.value("elements", Json::array())) {
            const std::string type = element.value("elementType", std::string());
            m_elementAt.push_back(type);
            // A behaviour takes the lowest level of the placed elements that have it: with one
            // first placed in level 3 and another in level 7, it gets 3. Elements placed nowhere
            // add nothing.
            if (element.contains("specialBehaviour") && m_byElement.contains(type))
                lowest(m_byBehaviour, element["specialBehaviour"].get<std::string>(), m_byElement[type]);
        }
        m_spawnerAt = names(parse(configDir / "spawners.json"), "spawners");
        m_behaviourAt = names(parse(configDir / "behaviours.json"), "behaviours");
    }

    [[nodiscard]] int levelFor(const std::string& file, const Json::json_pointer& pointer) const {
        // The entry is the second token: /levels/3/..., /elements/0/...
        const std::string text = pointer.to_string();
        const auto second = text.find('/', 1);
        if (second == std::string::npos)
            return 1;
        const auto third = text.find('/', second + 1);
        std::size_t index = 0;
        try {
            // For /elements/4/x, `second` is 9 and `third` is 11, so one character, "4", is read.
            // Without a third slash the length is huge and substr stops at the end of the text. A
            // token that is no number throws and leads to level 1.
            index = std::stoul(text.substr(second + 1, third - second - 1));
        } catch (const std::exception&) {
            return 1;
        }
        if (file == "levels.json")
            return index < m_levelAt.size() ? m_levelAt[index] : 1;
        if (file == "elements.json")
            return index < m_elementAt.size() ? find(m_byElement, m_elementAt[index]) : 1;
        if (file == "spawners.json")
            return index < m_spawnerAt.size() ? find(m_bySpawner, m_spawnerAt[index]) : 1;
        if (file == "behaviours.json")
            return index < m_behaviourAt.size() ? find(m_byBehaviour, m_behaviourAt[index]) : 1;
        return 1;
    }

private:
    // An unreadable or malformed file becomes an empty object, so its lists are empty and look-ups
    // that depend on it fall back to level 1.
    static Json parse(const std::filesystem::path& file) {
        try {
            return Json::parse(readText(file));
        } catch (const std::exception&) {
            return Json::object();
        }
    }
    static std::vector<std::string> names(const Json& document, const char* list) {
        std::vector<std::string> result;
        for (const Json& entry : document.value(list, Json::array()))
            result.push_back(entry.value("name", std::string()));
        return result;
    }
    static void lowest(std::map<std::string, int>& map, const std::string& key, int level) {
        // emplace leaves an existing entry untouched, so levels 5, 2 and 9 for one key end as 2.
        const auto [it, inserted] = map.emplace(key, level);
        if (!inserted)
            it->second = std::min(it->second, level);
    }
    static int find(const std::map<std::string, int>& map, const std::string& key) {
        const auto it = map.find(key);
        return it == map.end() ? 1 : it->second;
    }

    std::vector<int> m_levelAt;
    std::vector<std::string> m_elementAt, m_spawnerAt, m_behaviourAt;
    std::map<std::string, int> m_byElement, m_bySpawner, m_byBehaviour;
};

// Walks the document depth first, extending the pointer by one token per step. {"a": [1, 2.5]}
// gives /a/0 with true and /a/1 with false; the flag tells whole numbers from fractional ones.
// Strings, booleans and nulls are passed over.
void collectNumbers(const Json& value, const Json::json_pointer& at,
                    std::vector<std::pair<Json::json_pointer, bool>>& out) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            collectNumbers(member, at / key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectNumbers(value[i], at / i, out);
    } else if (value.is_number()) {
        out.emplace_back(at, value.is_number_integer());
    }
}

/// Whether `error` names the file of the mutation and one of its values (not the document as a whole).
bool namesAValueOf(const ConfigMutation& mutation, const std::string& file, const std::string& pointer) {
    return file == mutation.file && !pointer.empty();
}

/// The game's warnings and errors, kept while a run lasts, on top of wherever the log went before.
class LogKeeper {
public:
    // Replaces the default logger with one that shares its sinks and has an extra sink writing
    // into m_text. Messages sent through a logger obtained elsewhere are not caught.
    LogKeeper() : m_previous(spdlog::default_logger()) {
        auto sinks = m_previous->sinks();
        auto keeper = std::make_shared<spdlog::sinks::ostream_sink_st>(m_text);
        keeper->set_level(spdlog::level::warn);
        // The bare message without time or level, so a kept line can serve directly as a result's
        // detail.
        keeper->set_pattern("%v");
        sinks.push_back(std::move(keeper));
        auto logger = std::make_shared<spdlog::logger>(m_previous->name(), sinks.begin(), sinks.end());
        // A logger set to errors alone is lowered to warnings, or the keeper would miss them; one
        // already at info stays there.
        logger->set_level(std::min(m_previous->level(), spdlog::level::warn));
        spdlog::set_default_logger(std::move(logger));
    }
    // The extra sink holds a reference to m_text, so the previous logger is put back while that
    // stream still exists.
    ~LogKeeper() { spdlog::set_default_logger(m_previous); }
    LogKeeper(const LogKeeper&) = delete;
    LogKeeper& operator=(const LogKeeper&) = delete;

    /// The first line that names `file` and `pointer` (or a value around it), if any.
    [[nodiscard]] std::string lineNaming(const std::string& file, const std::string& pointer) const {
        std::istringstream lines(m_text.str());
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(file + ": /");
            if (at == std::string::npos)
                continue;
            // Skips the file name and ": ", so the text starts at the pointer's slash. From
            // "levels.json: /levels/3/level: bad" the path becomes /levels/3/level, ending at the
            // next colon.
            const std::string named = line.substr(at + file.size() + 2);
            const std::string path = named.substr(0, named.find(':'));
            // Accepts the value itself, one around it or one within it. The added slash keeps
            // /levels/1 from matching /levels/12.
            if (pointer == path || pointer.starts_with(path + "/") || path.starts_with(pointer + "/"))
                return line;
        }
        return {};
    }

private:
    std::shared_ptr<spdlog::logger> m_previous;
    std::ostringstream m_text;
};

int levelNumber(GameHost& host) {
    GameEntity* level = host.levelEntity();
    return level && level->hasLevelConfiguration() && level->levelConfiguration().Value
               ? level->levelConfiguration().Value->level
               : 0;
}

// Turns false again when the ended level's entity is gone or replaced by a fresh one, which
// playMutatedAssets takes as the game having moved on.
bool levelEnded(GameHost& host) {
    GameEntity* level = host.levelEntity();
    return level && (level->isWinPrepared() || level->isLoseCondition());
}

} // namespace

std::string_view mutationKindName(MutationKind kind) {
    switch (kind) {
    case MutationKind::Zero:
        return "0";
    case MutationKind::MinusOne:
        return "-1";
    case MutationKind::Overflow:
        return "1e309";
    case MutationKind::Huge:
        return "huge";
    case MutationKind::Tiny:
        return "1e-6";
    case MutationKind::One:
        return "1";
    case MutationKind::WrongType:
        return "\"1\"";
    }
    return "?";
}

std::string_view mutationOutcomeName(MutationOutcome outcome) {
    switch (outcome) {
    case MutationOutcome::Refused:
        return "refused";
    case MutationOutcome::SetAside:
        return "set aside";
    case MutationOutcome::Played:
        return "played";
    case MutationOutcome::RefusedUnnamed:
        return "refused without file and pointer";
    case MutationOutcome::Stuck:
        return "stuck";
    case MutationOutcome::Crashed:
        return "crashed";
    }
    return "?";
}

std::string ConfigMutation::name() const {
    // Gives, for example, levels.json/levels/0/level=-1.
    return file + pointer + "=" + std::string(mutationKindName(kind));
}

std::vector<ConfigMutation> listConfigMutations(const std::filesystem::path& configDir) {
    const LevelChooser levels(configDir);
    std::vector<ConfigMutation> mutations;
    for (const auto& path : configFiles(configDir)) {
        const std::string file = path.filename().string();
        std::vector<std::pair<Json::json_pointer, bool>> numbers;
        // Unlike LevelChooser, this parse lets a malformed file throw, so no list is returned for
        // a broken configuration.
        collectNumbers(Json::parse(readText(path)), Json::json_pointer(), numbers);
        for (const auto& [pointer, whole] : numbers) {
            const int level = levels.levelFor(file, pointer);
            for (MutationKind kind :
                 {MutationKind::Zero, MutationKind::MinusOne, MutationKind::Overflow, MutationKind::Huge,
                  MutationKind::Tiny, MutationKind::One, MutationKind::WrongType}) {
                // A whole number thus gets seven mutations and a fractional one six. A number
                // written as 2.0 counts as fractional, because the parser stores it as floating
                // point.
                if (kind == MutationKind::One && !whole)
                    continue;
                mutations.push_back({file, pointer.to_string(), kind, level});
            }
        }
    }
    return mutations;
}

std::string mutatedText(std::string_view original, const ConfigMutation& mutation) {
    Json document = Json::parse(original);
    const Json::json_pointer pointer(mutation.pointer);
    // `value` refers into the document, so assigning to it edits the document in place. at()
    // throws when the pointer leads nowhere.
    Json& value = document.at(pointer);
    // Read before the switch, since the assignments there change the type of `value`.
    const bool whole = value.is_number_integer();
    switch (mutation.kind) {
    case MutationKind::Zero:
        value = 0;
        break;
    case MutationKind::MinusOne:
        value = -1;
        break;
    case MutationKind::Overflow:
        value = std::string(kOverflowMark);
        break;
    case MutationKind::Huge:
        // The replacement keeps the kind of number: the largest 32-bit int for whole values, 1e30
        // for fractional ones.
        if (whole)
            value = 2147483647;
        else
            value = 1e30;
        break;
    case MutationKind::Tiny:
        value = 1e-6;
        break;
    case MutationKind::One:
        value = 1;
        break;
    case MutationKind::WrongType:
        value = "1";
        break;
    }
    std::string text = document.dump(2);
    if (mutation.kind == MutationKind::Overflow) {
        // Dumping escapes the mark's control characters and adds quotes, so the search must use
        // the dumped form. Replacing the quotes along with it leaves 1e309 as a bare number
        // instead of a string.
        const std::string mark = Json(std::string(kOverflowMark)).dump();
        text.replace(text.find(mark), mark.size(), "1e309");
    }
    return text;
}

// `target` should be a fresh folder: creating a link whose name is already taken throws. The
// config folder is rebuilt from its top-level .json files, so anything else in it is not carried
// over.
void writeMutatedAssets(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                        const std::filesystem::path& target) {
    std::filesystem::create_directories(target / "config");
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir)) {
        const auto name = entry.path().filename();
        if (name != "config")
            std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()), target / name);
    }
    for (const auto& path : configFiles(assetsDir / "config")) {
        const std::string file = path.filename().string();
        const std::string text = readText(path);
        writeText(target / "config" / file, file == mutation.file ? mutatedText(text, mutation) : text);
    }
}

MutationResult playMutatedAssets(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                                 const std::filesystem::path& dataDir, long long frameLimit, unsigned seed) {
    // Declared before the host, so it catches warnings from the host's construction and is
    // destroyed after the host.
    const LogKeeper log;
    MutationResult result;
    std::filesystem::create_directories(dataDir);
    // No advertisement is sat through in real time: the stand-in ends each one on its next update.
    writeText(dataDir / StandInSettings::kFileName, R"({"ads": {"duration_seconds": 0}})");
    HostOptions options;
    options.seed = seed;
    // Starts at the level chosen for the changed entry, so that the run has a chance to use it.
    options.level = mutation.level;
    options.assetsDir = assetsDir;
    options.dataDir = dataDir;
    options.online = true;
    std::unique_ptr<GameHost> host;
    // Construction has its own try block: an exception here means the configuration was refused,
    // while one in the later block counts as a crash.
    try {
        host = std::make_unique<GameHost>(options);
    } catch (const ConfigError& e) {
        result.outcome =
            namesAValueOf(mutation, e.file(), e.pointer()) ? MutationOutcome::Refused : MutationOutcome::RefusedUnnamed;
        // Set when the error names another value of the right file. With /levels/3/level changed,
        // an error at /levels/3 is not elsewhere, but one at /levels/2 is.
        result.elsewhere = result.outcome == MutationOutcome::Refused && e.pointer() != mutation.pointer &&
                           !mutation.pointer.starts_with(e.pointer() + "/");
        result.detail = e.what();
        return result;
    } catch (const std::exception& e) {
        result.outcome = MutationOutcome::RefusedUnnamed;
        result.detail = e.what();
        return result;
    }
    try {
        // The player is local to this block and so is destroyed before the host it was given. It
        // is attached before the host starts.
        ScriptedPlayer player(*host, seed);
        player.attach();
        host->start();
        // The level first, then the way on: the next level after a win, or the restart after a loss.
        bool ended = false;
        // Counts the frames of the current stage and restarts when the level ends, so each stage
        // has the full limit and a run may take about twice frameLimit. result.frames keeps the
        // total.
        long long phase = 0;
        while (true) {
            host->runFrames(1);
            ++result.frames;
            ++phase;
            // Latched from the player's tally, which still reports the end if the host has already
            // left the level in that same frame.
            if (!ended && player.tally().levelsEnded() > 0) {
                ended = true;
                phase = 0;
            }
            if (ended && !levelEnded(*host))
                break;
            // With a limit of 1000, the run gives up on frame 1001 of a stage.
            if (phase > frameLimit) {
                std::ostringstream detail;
                if (!ended)
                    detail << "level " << levelNumber(*host) << " has not ended after " << frameLimit << " frames";
                else
                    detail << "level " << levelNumber(*host) << " ended, but the game did not go on within "
                           << frameLimit << " frames (" << host->popupLayer().popups().ShowedPopups().size()
                           << " popups showing)";
                result.outcome = MutationOutcome::Stuck;
                result.detail = detail.str();
                break;
            }
        }
        // A stuck run is shut down too, and an exception thrown here turns its outcome into
        // Crashed.
        host->shutdown();
    } catch (const std::exception& e) {
        result.outcome = MutationOutcome::Crashed;
        result.detail = e.what();
        return result;
    }
    // A stuck run keeps its own outcome and detail, even when the log names the changed value.
    if (result.outcome == MutationOutcome::Played)
        if (std::string line = log.lineNaming(mutation.file, mutation.pointer); !line.empty()) {
            result.outcome = MutationOutcome::SetAside;
            result.detail = std::move(line);
        }
    return result;
}

MutationResult runConfigMutation(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                                 const std::filesystem::path& workDir, long long frameLimit, unsigned seed) {
    std::filesystem::create_directories(workDir);
    std::string pattern = (workDir / "mutation-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so `pattern` holds the new folder's
    // real name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a folder in " + workDir.string());
    const std::filesystem::path folder(pattern);
    MutationResult result;
    try {
        writeMutatedAssets(assetsDir, mutation, folder / "assets");
        result = playMutatedAssets(folder / "assets", mutation, folder / "data", frameLimit, seed);
    } catch (...) {
        // remove_all deletes the symbolic links without following them, so the original assets
        // stay in place.
        std::filesystem::remove_all(folder);
        throw;
    }
    // The host was destroyed when playMutatedAssets returned, so it no longer uses the folder.
    std::filesystem::remove_all(folder);
    return result;
}

} // namespace game
