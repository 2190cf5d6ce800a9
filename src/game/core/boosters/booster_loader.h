#pragma once
// Reads the booster kinds from boosters.json:
//
//     {"boosters": [{"boosterType": "HEALTH", "cost": 150, "icon": "health", "fullDuration": 0,
//                    "physicsConfiguration": {"mass": 1, "friction": 0.8, "size": 0.9,
//                                             "additionalMinimalSpeedMultiplier": 0},
//                    "boosterViewTemplate": "HEALTH"}, ...]}
//
// boosterType: HEALTH, FLASH, MAGNET, ARMOR or TIME_DELATION, each at most once; cost: int 0-1000000;
// icon: sprite key; fullDuration: number 0-3600 (seconds); physicsConfiguration: as for elements;
// boosterViewTemplate: optional view template key, the type's name by default. Unknown keys are errors.
#include "game/core/boosters/booster_container.h"
#include "game/core/configuration/config_json.h"

#include <filesystem>

namespace game {

/// The name of the booster file inside the configuration folder.
inline constexpr const char* kBoostersFileName = "boosters.json";

/// The booster kinds of a parsed boosters.json. Throws ConfigError ("file: /pointer: message") at the first problem.
BoosterContainer readBoosters(const JsonDocument& document);
/// Reads and checks `configDir`/boosters.json. Throws ConfigError for a missing file or any problem in it.
BoosterContainer loadBoosters(const std::filesystem::path& configDir);

} // namespace game
