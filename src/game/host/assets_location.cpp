/*
 * Collects the facts about the running program, turns them into an ordered list of folders and
 * returns the first that has a config folder. Gathering the facts is kept apart from the search,
 * so the search works on whatever AssetsSearch it is given. When no place fits, the places tried
 * go into the exception's message.
 */
#include "game/host/assets_location.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#ifndef GAME_BUILD_DIR
#define GAME_BUILD_DIR ""
#endif
#ifndef GAME_SOURCE_ASSETS_DIR
#define GAME_SOURCE_ASSETS_DIR ""
#endif

namespace game {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& places) {
    std::string text;
    for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
    return text;
}

/// `path` (made absolute, links resolved where they exist) lies inside `folder`.
bool isInside(const fs::path& path, const fs::path& folder) {
    // An empty folder has no components to compare, so without this test it would seem to contain
    // any path.
    if (path.empty() || folder.empty()) return false;
    std::error_code ignored;
    const fs::path p = fs::weakly_canonical(path, ignored);
    const fs::path f = fs::weakly_canonical(folder, ignored);
    auto pi = p.begin();
    // Compared by whole components, so /a/build2 is not inside /a/build, while /a/build itself
    // counts as inside.
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty() && std::next(fi) == f.end()) break; // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

bool holdsAssets(const fs::path& dir) {
    // The error_code overload makes a missing or unreadable folder answer false instead of
    // throwing.
    std::error_code ignored;
    return fs::is_directory(dir / "config", ignored);
}

} // namespace

AssetsNotFound::AssetsNotFound(const std::vector<std::string>& searched)
    : std::runtime_error("No assets folder (one with a config folder in it) was found; searched " + joined(searched) +
                         ". Set GAME_ASSETS_DIR to the game's assets folder.") {}

std::vector<fs::path> assetsCandidates(const AssetsSearch& search) {
    // A wrong override therefore ends in AssetsNotFound rather than quietly falling back to other
    // assets.
    if (search.overrideDir) return {*search.overrideDir};
    std::vector<fs::path> places;
    // An executable in /opt/game/bin leads to /opt/game/share/boat_rescue/assets.
    if (!search.executableDir.empty())
        places.push_back((search.executableDir / ".." / "share" / "boat_rescue" / "assets").lexically_normal());
    if (!search.sourceAssetsDir.empty() && isInside(search.executableDir, search.buildDir))
        places.push_back(search.sourceAssetsDir);
    return places;
}

fs::path findAssetsDir(const AssetsSearch& search) {
    const std::vector<fs::path> places = assetsCandidates(search);
    const auto found = std::find_if(places.begin(), places.end(), holdsAssets);
    if (found != places.end()) return *found;
    std::vector<std::string> searched;
    for (const fs::path& place : places)
        searched.push_back(search.overrideDir ? "GAME_ASSETS_DIR=" + place.string() : place.string());
    // The list is empty just when executableDir is: isInside then fails too, which rules out the
    // source assets.
    if (searched.empty()) searched.push_back("nowhere (the executable's folder is unknown)");
    throw AssetsNotFound(searched);
}

AssetsSearch programAssetsSearch() {
    AssetsSearch search;
    if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) search.overrideDir = fs::path(env);
    // SDL hands over an allocated string or null; the path copies it before it is freed.
    if (char* base = SDL_GetBasePath()) {
        search.executableDir = base;
        SDL_free(base);
    }
    search.buildDir = GAME_BUILD_DIR;
    search.sourceAssetsDir = GAME_SOURCE_ASSETS_DIR;
    return search;
}

fs::path defaultAssetsDir() { return findAssetsDir(programAssetsSearch()); }

} // namespace game
