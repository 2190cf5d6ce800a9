#pragma once
// Mutation runs over the shipped configuration: every number of every file in assets/config is changed, one at a
// time, to a value a careless edit could leave there (0, -1, a number no double holds, a huge or a tiny one, text),
// and the game is started on the changed copy. Each change must either be refused with the file and the JSON
// pointer, or give a game whose level the scripted player plays to its end and past it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What a mutation writes in place of the number.
enum class MutationKind {
    Zero,      ///< 0
    MinusOne,  ///< -1
    Overflow,  ///< 1e309, as text: more than a double holds
    Huge,      ///< 2147483647 for a whole number, 1e30 for a fraction
    Tiny,      ///< 1e-6
    One,       ///< 1, the smallest positive whole number (whole numbers only)
    WrongType, ///< the text "1"
};

[[nodiscard]] std::string_view mutationKindName(MutationKind kind);

/// One number of one configuration file, changed.
struct ConfigMutation {
    std::string file;    ///< "boat.json"
    std::string pointer; ///< JSON pointer of the number in that file, "/size"
    MutationKind kind = MutationKind::Zero;
    /// The level the changed configuration is played on: the one that uses the changed entry, else 1.
    int level = 1;

    /// "boat.json/size=0": readable, and unique within a run.
    [[nodiscard]] std::string name() const;
};

/// Every mutation of every number in the JSON files of `configDir`, file by file in name order, each file's numbers
/// in document order.
[[nodiscard]] std::vector<ConfigMutation> listConfigMutations(const std::filesystem::path& configDir);

/// The text of the JSON document `original` with the number at `mutation.pointer` replaced as the mutation says.
[[nodiscard]] std::string mutatedText(std::string_view original, const ConfigMutation& mutation);

/// Lays out an assets folder at `target`: a copy of `assetsDir`'s config with `mutation` applied to its file, and
/// links to the other asset folders.
void writeMutatedAssets(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                        const std::filesystem::path& target);

enum class MutationOutcome {
    Refused,        ///< the game did not start; the error names the file and the pointer
    SetAside,       ///< the value was logged with its file and pointer and left out; the level played to its end
    Played,         ///< taken as it is; the level played to its end
    RefusedUnnamed, ///< the game did not start, but the error does not say which value of which file
    Stuck,          ///< the level did not end, or the game did not go on after it, within the frame limit
    Crashed,        ///< the game stopped while it played (an error escaped it, or the process died)
};

[[nodiscard]] std::string_view mutationOutcomeName(MutationOutcome outcome);

struct MutationResult {
    MutationOutcome outcome = MutationOutcome::Played;
    /// The error or the logged line; for a stuck run, where it stopped.
    std::string detail;
    long long frames = 0;
    /// Refused: the error names another value of the file than the changed one (or one around it), such as a
    /// rule that now asks for more animals than the changed amount places.
    bool elsewhere = false;
};

/// Starts the game headless on `assetsDir` (already mutated) at `mutation.level` with a fresh data folder, and has
/// the scripted player play until that level has ended and the game has gone on to the next attempt (the next
/// level or a restart). `frameLimit` bounds the level and, again, the way on after it.
[[nodiscard]] MutationResult playMutatedAssets(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                                               const std::filesystem::path& dataDir, long long frameLimit,
                                               unsigned seed = 1);

/// writeMutatedAssets and playMutatedAssets in a fresh folder below `workDir`, removed afterwards.
[[nodiscard]] MutationResult runConfigMutation(const std::filesystem::path& assetsDir, const ConfigMutation& mutation,
                                               const std::filesystem::path& workDir, long long frameLimit,
                                               unsigned seed = 1);

} // namespace game
