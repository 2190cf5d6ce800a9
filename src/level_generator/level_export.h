#pragma once
// Levels written in the game's own levels.json form and layout, and checked the way the game checks its levels.
#include "game/core/configuration/game_configuration.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One level in levels.json form and key order: elements and goal by name, each rule as one element name per
/// boat slot under its asset name; numbers as short as they read back to the same float.
nlohmann::ordered_json levelToJson(const LevelConfiguration& level);
/// {"levels": [...]} of the assets' levels, in list order.
nlohmann::ordered_json levelsToJson(const std::vector<std::shared_ptr<const LevelConfigurationSo>>& levels);

/// The text of a levels.json holding `levels` in the shipped file's layout: one key of a level per line, and each
/// entry of a level's lists (elements, spawners, rules) on a line of its own.
std::string levelsFileText(const std::vector<nlohmann::ordered_json>& levels);

/// Parses `levelsText` (a {"levels": [...]} document) and reads every entry back with the game's level reader
/// against the elements, goals and spawners of `configuration`, checking too that no level number repeats. Throws
/// ConfigError for the first level the game would refuse; its file is "generated level <number>".
void checkGeneratedLevels(std::string_view levelsText, const GameConfiguration& configuration);

} // namespace game
