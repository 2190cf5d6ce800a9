#pragma once
// Which loaded sound files are in use: each play locks its file, each stop unlocks it, and a file nobody has
// used for more than five whole seconds of game time is unloaded. Files kept in memory are never unloaded.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::audio {
class AudioClip;
}

namespace game {

class SoundsMemoryManagment {
public:
    using Asset = std::shared_ptr<const engine::audio::AudioClip>;
    static constexpr int unusedAssetSecondsToUnload = 5;

    /// `unload` lets go of a file in the resources once it is due.
    explicit SoundsMemoryManagment(std::function<void(const Asset&)> unload) : _unload(std::move(unload)) {}

    void MarkPlayed(const Asset& asset);
    /// One use less; the file's last use is now (the game time of the latest check).
    void MarkStopped(const Asset& asset);
    /// Keeps `asset` under `key` for good (the first one stored under a key stays).
    void PutInMemory(const std::string& key, const Asset& asset);
    /// The asset kept under `key`, or null.
    [[nodiscard]] Asset GetSoundFromMemory(const std::string& key) const;

    /// Per frame with the game time in seconds: unloads every unlocked file last used more than five whole seconds
    /// ago. Allocates nothing once its buffers have grown.
    void Update(double gameTime);

    /// Whether `asset` has a usage record (it is loaded and may be unloaded).
    [[nodiscard]] bool IsTracked(const Asset& asset) const { return _timeUsageInfo.contains(asset.get()); }
    /// Plays of `asset` still running; 0 without a record.
    [[nodiscard]] int LockersCount(const Asset& asset) const;

private:
    struct AssetUsageInfo {
        Asset asset;
        int lockersCount = 0;
        int lastUsageTime = 0;
    };

    std::function<void(const Asset&)> _unload;
    std::unordered_map<const engine::audio::AudioClip*, AssetUsageInfo> _timeUsageInfo;
    std::vector<Asset> _itemsToUndload;
    std::unordered_map<std::string, Asset> _itemsInMemory;
    int _now = 0;
    bool _changed = true; // a use began or ended since the last look at the records
};

} // namespace game
