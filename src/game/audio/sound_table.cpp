/*
 * Turns the JSON sound table into categories, mixer parameters and a settings container.
 * Categories are read first because the later sections check their names against them. Reads run
 * inside TableReader::attempt, which turns a ConfigError into a log line and a problem entry so
 * that the pass goes on with the next entry. An entry whose category or sound key is unusable is
 * dropped; one whose target is known but whose properties are bad gets a silent provider.
 */
#include "game/audio/sound_table.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace game {
namespace {

// Works on the table while it is being filled: category checks see what has been accepted so far,
// and problems are added to the same object, which must outlive the reader.
class TableReader {
public:
    explicit TableReader(SoundTable& table) : _table(table) {}

    /// Runs `read`; a ConfigError is logged with `consequence` and false is returned.
    bool attempt(const std::function<void()>& read, const char* consequence) {
        try {
            // Changes made before a throw remain, so callers drop or replace what was only partly
            // read. Exceptions of other types pass through.
            read();
            return true;
        } catch (const ConfigError& e) {
            spdlog::warn("[SoundsManager] {} ({})", e.what(), consequence);
            _table.problems.emplace_back(e.what());
            return false;
        }
    }

    /// The elements of the array `node` (of the member `key` of the root when given as such); none, with the
    /// problem logged, when it is no array.
    std::vector<JsonNode> entries(const std::optional<JsonNode>& node, const char* consequence) {
        std::vector<JsonNode> result;
        // An absent section is normal and gives an empty list without a log line.
        if (node)
            attempt([&] { result = node->items(); }, consequence);
        return result;
    }

    [[nodiscard]] bool isCategory(const std::string& name) const {
        return std::any_of(_table.categories.begin(), _table.categories.end(),
                           [&](const SoundCategoryDefinition& c) { return c.name == name; });
    }

    /// A known category's name at `node`; fails otherwise.
    std::string category(const JsonNode& node) const {
        std::string name = node.asName();
        if (!isCategory(name))
            node.fail("unknown sound category \"" + name + "\"");
        return name;
    }

    // Starts from the defaults of SoundProperties and overrides the members present; the first bad
    // one throws, so no half-read provider gets out. Fields are written directly, not through the
    // setters, so the bounds here have to be kept equal to theirs.
    std::shared_ptr<const SoundPropertyProvider> provider(const JsonNode& node) const {
        node.allowOnly({"customMixer", "mixerGroup", "loop", "priority", "volume", "pitch", "stereoPan", "spatialBlend",
                        "reverbZoneMix", "keepInMemory"});
        auto provider = std::make_shared<SoundPropertyProvider>();
        SoundProperties& p = provider->properties;
        p.customMixer = node.boolOr("customMixer", p.customMixer);
        if (auto group = node.find("mixerGroup"))
            p.mixerGroup = category(*group);
        // Needs both members read first. An empty group would otherwise mean the category's own
        // group, despite customMixer being set.
        if (p.customMixer && p.mixerGroup.empty())
            node.fail("customMixer needs a mixerGroup");
        p.loop = node.boolOr("loop", p.loop);
        if (auto priority = node.find("priority"))
            p.priority = priority->asInt(0, 256);
        p.volume = node.floatOr("volume", p.volume, 0.0f, 1.0f);
        p.pitch = node.floatOr("pitch", p.pitch, -3.0f, 3.0f);
        p.stereoPan = node.floatOr("stereoPan", p.stereoPan, -1.0f, 1.0f);
        p.spatialBlend = node.floatOr("spatialBlend", p.spatialBlend, 0.0f, 1.0f);
        p.reverbZoneMix = node.floatOr("reverbZoneMix", p.reverbZoneMix, 0.0f, 1.1f);
        p.keepInMemory = node.boolOr("keepInMemory", p.keepInMemory);
        return provider;
    }

    // Marks settings that failed to load, as distinct from a null provider, which means that none
    // was given.
    static std::shared_ptr<const SoundPropertyProvider> silentProvider() {
        auto provider = std::make_shared<SoundPropertyProvider>();
        provider->silent = true;
        return provider;
    }

private:
    SoundTable& _table;
};

// Text for the log only. The code around each attempt does the dropping or silencing, so wording
// and handling must be changed together.
constexpr const char* kIgnored = "the entry is ignored";
constexpr const char* kSilent = "its sounds stay silent";

} // namespace

SoundTable readSoundTable(const JsonDocument& document) {
    SoundTable table;
    TableReader reader(table);
    const JsonNode root = JsonNode::root(document);
    // Returns before a container is made, so callers see the same null container as for an
    // unreadable file.
    if (!root.isObject()) {
        reader.attempt([&] { root.fail("the sound table must be an object"); }, "the game has no sound");
        return table;
    }
    // Has an attempt of its own, so an unknown key is reported while the known sections are still
    // read.
    reader.attempt(
        [&] {
            root.allowOnly(
                {"categories", "mixerParameters", "categorySettings", "customSoundSettings", "defaultSoundProperties"});
        },
        "unknown keys are ignored");

    for (const JsonNode& entry : reader.entries(root.find("categories"), "the game has no sound categories"))
        reader.attempt(
            [&] {
                entry.allowOnly({"name", "channels"});
                SoundCategoryDefinition category;
                const JsonNode name = entry.at("name");
                category.name = name.asName();
                // The first entry wins: a second "UI" is reported and the channels of the first
                // stay.
                if (reader.isCategory(category.name))
                    name.fail("sound category \"" + category.name + "\" is listed twice");
                if (auto channels = entry.find("channels"))
                    category.channels = channels->asInt(1, 64);
                // Added last, so a category with any bad member is left out, and later sections
                // that name it are reported as well.
                table.categories.push_back(std::move(category));
            },
            kSilent);

    if (auto parameters = root.find("mixerParameters")) {
        reader.attempt(
            [&] {
                if (!parameters->isObject())
                    parameters->fail("must be an object of parameter names");
                for (const auto& [name, value] : parameters->json().items()) {
                    // Built by hand with its full pointer so that a problem names the exact place,
                    // such as /mixerParameters/SfxVolume.
                    const JsonNode list(document, value, nlohmann::json::json_pointer(parameters->pointer()) / name);
                    SoundMixerParameter parameter{name, {}};
                    // Each item has its own attempt: with one unknown name in the list, the
                    // parameter keeps the others. It is added even if none remain.
                    for (const JsonNode& item : reader.entries(list, kIgnored))
                        reader.attempt([&] { parameter.categories.push_back(reader.category(item)); }, kIgnored);
                    table.mixerParameters.push_back(std::move(parameter));
                }
            },
            kIgnored);
    }

    std::vector<CategorySettings> categorySettings;
    for (const JsonNode& entry : reader.entries(root.find("categorySettings"), kIgnored)) {
        CategorySettings settings;
        // The category is read on its own first, because without it there is nothing to silence.
        if (!reader.attempt([&] { settings.category = reader.category(entry.at("category")); }, kIgnored))
            continue;
        const bool ok = reader.attempt(
            [&] {
                entry.allowOnly({"category", "initialPoolSize", "maxPoolSize", "defaultProvider"});
                if (auto size = entry.find("initialPoolSize"))
                    settings.initialPoolSize = size->asInt(0, 64);
                if (auto size = entry.find("maxPoolSize"))
                    settings.maxPoolSize = size->asInt(-1, 64);
                if (auto provider = entry.find("defaultProvider"))
                    settings.defaultProvider = reader.provider(*provider);
            },
            kSilent);
        // Replaces the whole entry, not just the bad member: a wrong maxPoolSize also discards a
        // good defaultProvider. The pool falls back to 1 clip and no maximum.
        if (!ok)
            settings = CategorySettings{settings.category, 1, -1, TableReader::silentProvider()};
        categorySettings.push_back(std::move(settings));
    }

    std::vector<SoundPropertyContainer> customSoundSettings;
    for (const JsonNode& entry : reader.entries(root.find("customSoundSettings"), kIgnored)) {
        SoundPropertyContainer sound;
        // Only a key that routes to a listed category gets past this step.
        if (!reader.attempt(
                [&] {
                    const JsonNode key = entry.at("sound");
                    sound.sound = key.asName();
                    const SoundKeyRoute route = RouteSoundKey(sound.sound);
                    if (!route.routable() || !reader.isCategory(std::string(route.category)))
                        key.fail("no sound category plays \"" + sound.sound + "\"");
                },
                kIgnored))
            continue;
        // The key is known to be good by now, so a bad provider silences this sound instead of
        // dropping its entry.
        if (!reader.attempt(
                [&] {
                    entry.allowOnly({"sound", "provider"});
                    sound.provider = reader.provider(entry.at("provider"));
                },
                kSilent))
            sound.provider = TableReader::silentProvider();
        customSoundSettings.push_back(std::move(sound));
    }

    // Stays null when the member is absent; a member that is present but bad gives a silent
    // provider instead.
    std::shared_ptr<const SoundPropertyProvider> defaults;
    if (auto node = root.find("defaultSoundProperties"))
        if (!reader.attempt([&] { defaults = reader.provider(*node); }, kSilent))
            defaults = TableReader::silentProvider();

    table.container = std::make_shared<const SoundsManagerContainer>(
        std::move(categorySettings), std::move(customSoundSettings), std::move(defaults));
    return table;
}

SoundTable loadSoundTable(const std::filesystem::path& configDir) {
    try {
        return readSoundTable(readJsonDocument(configDir, kSoundsFileName));
    } catch (const ConfigError& e) {
        // A document that cannot be read ends here, with a fresh table that holds just this
        // problem and a null container.
        spdlog::error("[SoundsManager] {} (the game has no sound)", e.what());
        SoundTable table;
        table.problems.emplace_back(e.what());
        return table;
    }
}

} // namespace game
