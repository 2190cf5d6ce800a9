#pragma once
// The generator's settings file: the rules it may draw and its generation sections, checked as strictly as the
// game's own configuration, so that impossible settings stop the tool with the file and the setting named.
#include "game/core/configuration/config_json.h"
#include "game/core/configuration/game_configuration.h"
#include "level_generator/level_generation_settings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace game {

/// What the settings file gives the generator.
struct GeneratorSettings {
    /// The sections in file order.
    std::vector<LevelGenerationSettings> generationSections;
    /// Every rule of the file's "rules" list, grouped by its difficulty (the number of elements it asks for).
    std::map<std::int32_t, std::vector<std::shared_ptr<const GameRuleSo>>> rulesDictionary;
};

/// Reads the settings; element and goal names refer to `configuration`. Throws ConfigError ("file: /pointer:
/// message") for a bad value, an unknown name, an enabled section whose startLevel is above its endLevel, enabled
/// sections that share level numbers, or a file in which no section is enabled (nothing to generate).
GeneratorSettings readGeneratorSettings(const JsonDocument& document, const GameConfiguration& configuration);

} // namespace game
