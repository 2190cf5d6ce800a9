#pragma once
// Reads the tutorial list from tutorials.json:
//
//     {"tutorials": [{"kind": "infinityHealth", "levelDiapasone": {"minLevel": 1, "maxLevel": 5}}, ...]}
//
// kind: "infinityHealth" (the boat cannot break; saved as "Initial_Tutorial"); levelDiapasone: minLevel int >= 1,
// maxLevel int >= minLevel, both inclusive. A tutorial name may appear once (it is the saved key). Unknown keys
// are errors; "_comment" is allowed anywhere.
#include "game/core/configuration/config_json.h"
#include "game/core/tutorial/tutorial_container.h"

#include <filesystem>

namespace game {

/// The name of the tutorial file inside the configuration folder.
inline constexpr const char* kTutorialsFileName = "tutorials.json";

/// The tutorials of a parsed tutorials.json, in file order. Throws ConfigError ("file: /pointer: message") at the
/// first problem.
TutorialContainer readTutorials(const JsonDocument& document);
/// Reads and checks `configDir`/tutorials.json. Throws ConfigError for a missing file or any problem in it.
TutorialContainer loadTutorials(const std::filesystem::path& configDir);

} // namespace game
