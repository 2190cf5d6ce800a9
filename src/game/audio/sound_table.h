#pragma once
// Reads the sound table from sounds.json:
//
//     {"categories": [{"name": "Ingame", "channels": 12}, ...],
//      "mixerParameters": {"MusicVolume": ["Music"], "SfxVolume": ["Default", "Ingame"], "UiVolume": ["UI"]},
//      "categorySettings": [{"category": "Music", "initialPoolSize": 1, "maxPoolSize": 2,
//                            "defaultProvider": {"loop": true}}, ...],
//      "customSoundSettings": [{"sound": "UI/add_coins", "provider": {"volume": 0.8}}, ...],
//      "defaultSoundProperties": {"volume": 1}}
//
// categories: the sound categories, each with its own channel group (channels 1-64, default 8).
// mixerParameters: the volume parameters of the mixer, each over the groups of the categories listed.
// categorySettings: per category (listed above) its pool (initialPoolSize 0-64, maxPoolSize -1-64, -1 or 0 for
// no maximum) and default properties. customSoundSettings: properties of single sound keys (later entries win).
// Properties: customMixer, mixerGroup (a category), loop, keepInMemory (bools), priority 0-256, volume 0-1,
// pitch -3-3, stereoPan -1-1, spatialBlend 0-1, reverbZoneMix 0-1.1; each optional.
//
// A bad entry never stops the game: it is logged with the file and JSON pointer and the sounds it was meant for
// stay silent (an unknown category, or a key no category routes, is ignored). A file that cannot be read at all
// leaves the game without sound.
#include "game/audio/sounds_manager_container.h"
#include "game/core/configuration/config_json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// The name of the sound table inside the configuration folder.
inline constexpr const char* kSoundsFileName = "sounds.json";

struct SoundCategoryDefinition {
    std::string name;
    int channels = 8;
};

struct SoundMixerParameter {
    std::string name;
    std::vector<std::string> categories;
};

struct SoundTable {
    std::vector<SoundCategoryDefinition> categories;
    std::vector<SoundMixerParameter> mixerParameters;
    /// Null when the file could not be used.
    std::shared_ptr<const SoundsManagerContainer> container;
    /// What was wrong, one "file: /pointer: message" each; already logged.
    std::vector<std::string> problems;
};

/// The table of a parsed sounds.json. Never throws; problems are logged and listed.
SoundTable readSoundTable(const JsonDocument& document);
/// Reads `configDir`/sounds.json. Never throws: a missing or unreadable file gives a table without container.
SoundTable loadSoundTable(const std::filesystem::path& configDir);

} // namespace game
