/*
 * Counts the running plays of each file and, once the count is back at zero for long enough, drops
 * the record and calls the unload callback. Time is kept in whole seconds and moves only in
 * Update, so a stop is stamped with the second of the latest check.
 */
#include "game/audio/sounds_memory_managment.h"

#include "engine/audio/audio_system.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace game {

void SoundsMemoryManagment::MarkPlayed(const Asset& asset) {
    if (!asset)
        return;
    // Records are found by address. Each holds a reference to its asset, so that address cannot
    // pass to another clip while the record exists.
    auto& info = _timeUsageInfo[asset.get()];
    info.asset = asset;
    ++info.lockersCount;
    _changed = true;
}

void SoundsMemoryManagment::MarkStopped(const Asset& asset) {
    if (!asset)
        return;
    const auto it = _timeUsageInfo.find(asset.get());
    if (it == _timeUsageInfo.end())
        return;
    --it->second.lockersCount;
    it->second.lastUsageTime = _now;
    _changed = true;
}

void SoundsMemoryManagment::PutInMemory(const std::string& key, const Asset& asset) {
    if (asset)
        _itemsInMemory.try_emplace(key, asset);
}

SoundsMemoryManagment::Asset SoundsMemoryManagment::GetSoundFromMemory(const std::string& key) const {
    const auto it = _itemsInMemory.find(key);
    return it == _itemsInMemory.end() ? nullptr : it->second;
}

int SoundsMemoryManagment::LockersCount(const Asset& asset) const {
    const auto it = _timeUsageInfo.find(asset.get());
    return it == _timeUsageInfo.end() ? 0 : it->second.lockersCount;
}

void SoundsMemoryManagment::Update(double gameTime) {
    const int now = static_cast<int>(std::trunc(gameTime));
    // Within the same whole second and with no use begun or ended since the last look, that look's answer holds:
    // nothing is due.
    if (now == _now && !_changed)
        return;
    _now = now;
    _changed = false;
    if (_timeUsageInfo.empty())
        return;
    // A file last used at second 10 stays at 15, since 10 + 5 < 15 is false, and is due at 16. Due
    // files are collected first because erasing inside this loop would invalidate its iterator.
    for (const auto& [key, info] : _timeUsageInfo)
        if (info.lockersCount == 0 && info.lastUsageTime + unusedAssetSecondsToUnload < _now) {
            spdlog::info("Should unload {}", info.asset->path());
            _itemsToUndload.push_back(info.asset);
        }
    for (const Asset& asset : _itemsToUndload) {
        _timeUsageInfo.erase(asset.get());
        if (_unload)
            _unload(asset);
    }
    _itemsToUndload.clear();
}

} // namespace game
