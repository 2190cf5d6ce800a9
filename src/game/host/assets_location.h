#pragma once
// Where the game's shipped assets (config, sprites, sounds, fonts) are found, wherever the game was built or
// installed: an installed game keeps them in ../share/boat_rescue/assets beside its bin folder; a program run from
// its build folder reads the source tree's assets folder, whose place the build recorded.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

/// What the look-up knows about the running program.
struct AssetsSearch {
    /// The value of $GAME_ASSETS_DIR, when set and not empty: then it is the only place looked at.
    std::optional<std::filesystem::path> overrideDir;
    /// The folder of the running executable (empty when unknown).
    std::filesystem::path executableDir;
    /// The build folder and the source assets folder recorded by the build.
    std::filesystem::path buildDir;
    std::filesystem::path sourceAssetsDir;
};

/// No assets folder in any of the places searched; the message names them all.
class AssetsNotFound : public std::runtime_error {
public:
    explicit AssetsNotFound(const std::vector<std::string>& searched);
};

/// The places `search` looks at, in order: the override alone, else the installed layout beside the executable,
/// then the recorded source assets when the executable lies inside the build folder.
std::vector<std::filesystem::path> assetsCandidates(const AssetsSearch& search);

/// The first candidate that holds a config folder; throws AssetsNotFound otherwise.
std::filesystem::path findAssetsDir(const AssetsSearch& search);

/// This program's search: $GAME_ASSETS_DIR, SDL's base path and what the build recorded.
AssetsSearch programAssetsSearch();

/// Where this program's shipped assets are; throws AssetsNotFound when there are none.
std::filesystem::path defaultAssetsDir();

} // namespace game
