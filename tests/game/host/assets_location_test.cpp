// Where a program finds the game's assets: the override, the installed layout beside the executable, the source
// tree's folder for programs in the build folder, and one error naming every place searched when none holds them.
#include "game/host/assets_location.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::AssetsSearch;

// Folders of a made-up machine, relative to the test's root folder.
constexpr const char* kInstalled = "prefix/share/boat_rescue/assets";
constexpr const char* kSource = "checkout/assets";
constexpr const char* kOverride = "mine/assets";

// One arrangement of folders with its outcome. Paths are relative to the test's root; a filled
// expected means success, and named and notNamed are read only when it is empty.
struct LookupCase {
    const char* name;
    std::vector<std::string> assetFolders; // folders given a config folder
    std::optional<std::string> overrideDir;
    std::string executableDir;             // empty: unknown
    std::string expected;                  // empty: no assets found
    std::vector<std::string> named;        // with an error: the places its message names
    std::vector<std::string> notNamed;     // ... and those it must not
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class AssetsLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        // The process id and the case name keep runs that happen side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("boat_rescue_assets_" + std::to_string(::getpid()) + "_" +
                                            test_names::Identifier(GetParam().name));
        fs::remove_all(root);
        // These folders exist in every case but hold no config folder yet. So "mine/assets" can be
        // an existing override that still does not count as assets.
        for (const char* dir : {"prefix/bin", "checkout/build/app", "checkout/build-other/app", "mine/assets"})
            fs::create_directories(root / dir);
        // The config subfolder is the only thing created inside an assets folder, so it is enough
        // to mark one.
        for (const std::string& dir : GetParam().assetFolders) fs::create_directories(root / dir / "config");
    }
    void TearDown() override { fs::remove_all(root); }

    // Rebuilds the search from the parameter. The build and source folders are given in every
    // case, even for an installed game, so that the lookup itself must decide whether the source
    // tree applies.
    [[nodiscard]] AssetsSearch search() const {
        const LookupCase& c = GetParam();
        AssetsSearch s;
        if (c.overrideDir) s.overrideDir = root / *c.overrideDir;
        // SDL's base path ends with a separator.
        if (!c.executableDir.empty()) s.executableDir = (root / c.executableDir).string() + "/";
        s.buildDir = root / "checkout/build";
        s.sourceAssetsDir = root / kSource;
        return s;
    }

    fs::path root;
};

TEST_P(AssetsLookup, FindsTheFirstPlaceThatHoldsAssetsOrNamesEveryPlaceSearched) {
    const LookupCase& c = GetParam();
    // On success only the chosen path matters; the rest of the test is for cases that must throw.
    if (!c.expected.empty()) {
        EXPECT_EQ(game::findAssetsDir(search()), root / c.expected);
        return;
    }
    try {
        const fs::path found = game::findAssetsDir(search());
        // Reached only when a folder was returned where an error was due; it prints that folder.
        // An exception of another type is not caught here and fails the test too.
        FAIL() << "found " << found;
    } catch (const game::AssetsNotFound& e) {
        const std::string message = e.what();
        // The override variable is expected in every error, including the one for an unknown
        // executable folder, where no place is listed in named.
        EXPECT_NE(message.find("GAME_ASSETS_DIR"), std::string::npos) << message;
        for (const std::string& place : c.named)
            EXPECT_NE(message.find((root / place).string()), std::string::npos) << place << " in " << message;
        for (const std::string& place : c.notNamed)
            EXPECT_EQ(message.find((root / place).string()), std::string::npos) << place << " in " << message;
    }
}

// The installed layout is looked up from the executable's parent: "prefix/bin" gives
// "prefix/share/boat_rescue/assets", and "checkout/build/app" gives
// "checkout/build/share/boat_rescue/assets". The "build-other" case guards against comparing paths
// as plain text, since "checkout/build-other" begins with "checkout/build" without lying inside
// it.
INSTANTIATE_TEST_SUITE_P(
    Places, AssetsLookup,
    ::testing::Values(
        LookupCase{"installed game", {kInstalled, kSource}, {}, "prefix/bin", kInstalled, {}, {}},
        LookupCase{"build folder program", {kSource}, {}, "checkout/build/app", kSource, {}, {}},
        LookupCase{"build folder program prefers an installed layout beside it",
                   {"checkout/build/share/boat_rescue/assets", kSource}, {}, "checkout/build/app",
                   "checkout/build/share/boat_rescue/assets", {}, {}},
        LookupCase{"override wins", {kOverride, kInstalled}, kOverride, "prefix/bin", kOverride, {}, {}},
        LookupCase{"override without assets is an error, with no fallback", {kInstalled}, kOverride, "prefix/bin",
                   "", {kOverride}, {kInstalled}},
        LookupCase{"installed game without its assets never reads the checkout", {kSource}, {}, "prefix/bin", "",
                   {kInstalled}, {kSource}},
        LookupCase{"a folder beside the build folder is not in it", {kSource}, {}, "checkout/build-other/app", "",
                   {"checkout/build-other/share/boat_rescue/assets"}, {kSource}},
        LookupCase{"build folder program with nothing anywhere", {}, {}, "checkout/build/app", "",
                   {"checkout/build/share/boat_rescue/assets", kSource}, {}},
        LookupCase{"unknown executable folder", {kSource}, {}, "", "", {}, {kSource}}),
    test_names::Printed());

} // namespace
