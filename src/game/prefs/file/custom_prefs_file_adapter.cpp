/*
 * Keeps settings in typed in-memory maps that a cache object loads from files on first use, so
 * setters and getters touch only memory once a map is there. Save hands the maps to that cache for
 * writing on a later frame and does not wait for the result. The writes of successive saves share
 * one cancellation source, which Rename and DeleteAll cancel before they touch the files. A key
 * belongs to a type: the same name can hold an int and a string side by side.
 */
#include "game/prefs/file/custom_prefs_file_adapter.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

namespace game {
namespace {

// Looks up by string_view without building a string, which works because the maps compare with
// std::less<>. The result is a copy, so it stays valid when the map changes later.
template <class Map, class T> T valueOr(const Map& map, std::string_view key, T defaultValue) {
    const auto it = map.find(key);
    return it != map.end() ? T(it->second) : defaultValue;
}

template <class Map, class T> void put(Map& map, std::string_view key, T value) {
    map.insert_or_assign(std::string(key), std::move(value));
}

} // namespace

// The cache gets its copy of the logger first, and only then is the parameter moved from. This
// relies on _cache being declared before _logger.
CustomPrefsFileAdapter::CustomPrefsFileAdapter(std::filesystem::path folder, engine::tasks::Scheduler& scheduler,
                                               std::shared_ptr<engine::storage::IFileSystem> fileSystem,
                                               std::shared_ptr<spdlog::logger> logger)
    : _cache(std::move(folder), scheduler, std::move(fileSystem), logger),
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

void CustomPrefsFileAdapter::SetInt(std::string_view key, int value) {
    put(_cache.GetIntCache(), key, value);
}

void CustomPrefsFileAdapter::SetString(std::string_view key, std::string_view value) {
    put(_cache.GetStringCache(), key, std::string(value));
}

void CustomPrefsFileAdapter::SetFloat(std::string_view key, float value) {
    // JSON has no notation for NaN or infinity, and the map is saved as JSON. Returning before the
    // map is touched leaves an earlier value under the key as it was.
    if (!std::isfinite(value)) {
        _logger->warn("[PrefsFile] float {} for \"{}\" cannot be saved; ignored", value, key);
        return;
    }
    put(_cache.GetFloatCache(), key, value);
}

void CustomPrefsFileAdapter::SetDouble(std::string_view key, double value) {
    if (!std::isfinite(value)) {
        _logger->warn("[PrefsFile] double {} for \"{}\" cannot be saved; ignored", value, key);
        return;
    }
    put(_cache.GetDoubleCache(), key, value);
}

void CustomPrefsFileAdapter::SetBool(std::string_view key, bool value) {
    put(_cache.GetBoolCache(), key, value);
}

int CustomPrefsFileAdapter::GetInt(std::string_view key, int defaultValue) {
    return valueOr(_cache.GetIntCache(), key, defaultValue);
}

std::string CustomPrefsFileAdapter::GetString(std::string_view key, std::string_view defaultValue) {
    return valueOr(_cache.GetStringCache(), key, std::string(defaultValue));
}

float CustomPrefsFileAdapter::GetFloat(std::string_view key, float defaultValue) {
    return valueOr(_cache.GetFloatCache(), key, defaultValue);
}

double CustomPrefsFileAdapter::GetDouble(std::string_view key, double defaultValue) {
    return valueOr(_cache.GetDoubleCache(), key, defaultValue);
}

bool CustomPrefsFileAdapter::GetBool(std::string_view key, bool defaultValue) {
    return valueOr(_cache.GetBoolCache(), key, defaultValue);
}

bool CustomPrefsFileAdapter::HasKey(std::string_view key) {
    // The checks stop at the first hit, so a key found among the ints loads no other file, while
    // an absent key loads all five.
    return _cache.GetIntCache().contains(key) || _cache.GetBoolCache().contains(key) ||
           _cache.GetFloatCache().contains(key) || _cache.GetDoubleCache().contains(key) ||
           _cache.GetStringCache().contains(key);
}

// SetInt("a", 1) followed by SetString("a", "x") leaves an entry in both maps, so every map has to
// be searched. The erase goes through an iterator because std::map accepts a string_view in erase
// only from C++23.
void CustomPrefsFileAdapter::RemoveKey(std::string_view key) {
    const auto erase = [key](auto& map) {
        if (const auto it = map.find(key); it != map.end())
            map.erase(it);
    };
    erase(_cache.GetIntCache());
    erase(_cache.GetBoolCache());
    erase(_cache.GetFloatCache());
    erase(_cache.GetDoubleCache());
    erase(_cache.GetStringCache());
}

bool CustomPrefsFileAdapter::Save() {
    // A newer save does not stop an older one: both write, the newer one last. All saves since the last
    // DeleteAll or Rename share one source, so that those can drop every write still pending.
    if (!_prevCts)
        _prevCts.emplace();
    const auto token = _prevCts->token();
    // The tasks are detached, so a failed write never reaches the caller. Each takes its map's
    // JSON during the call, and values set afterwards wait for the next Save.
    _cache.SaveIntCache(token).forget();
    _cache.SaveBoolCache(token).forget();
    _cache.SaveFloatCache(token).forget();
    _cache.SaveDoubleCache(token).forget();
    _cache.SaveStringCache(token).forget();
    return true;
}

void CustomPrefsFileAdapter::LoadAll() {
    _cache.LoadAll();
}

void CustomPrefsFileAdapter::DropPendingSaves() {
    if (!_prevCts)
        return;
    _prevCts->cancel();
    // A cancelled source stays cancelled. Without the reset, Save would reuse it and every later
    // write would end without writing.
    _prevCts.reset();
}

void CustomPrefsFileAdapter::Rename() {
    // Must come before the files are moved, or a pending write could create the old file again
    // with the old values.
    DropPendingSaves();
    _cache.Rename();
}

void CustomPrefsFileAdapter::DeleteAll() {
    DropPendingSaves();
    _cache.DeleteAll();
}

} // namespace game
