#pragma once
// SoundClipsController: the clip pool of one sound category. A play takes a clip from the front of the pool
// (a new one when it is empty), loads the key's file (done on the next frame), plays it, and takes the clip back
// when the sound ends; clips above the category's maximum are destroyed on their way back.
#include "engine/audio/audio_system.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/sound_clip.h"
#include "game/audio/sound_descriptor.h"
#include "game/audio/sound_properties.h"
#include "game/audio/sounds_memory_managment.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

/// What every clip pool of the audio manager shares.
struct SoundPlayback {
    engine::audio::AudioSystem* audio = nullptr;
    engine::tween::TweenManager* tweens = nullptr;
    SoundsMemoryManagment* memory = nullptr;
    /// The audio manager's per-frame event (scaled delta time).
    engine::rx::Observable<float> onUpdate;
    /// The file of a sound key, or null when there is none usable (the loader logs why).
    std::function<std::shared_ptr<const engine::audio::AudioClip>(const std::string& key)> load;
};

class SoundClipsController {
public:
    /// Pool preparation adds this many clips in its first frame, then one per frame.
    static constexpr int SoundClipsCountPerFrame = 10;

    /// A pool for sounds of `group`; `playback` must outlive it.
    SoundClipsController(const SoundPlayback& playback, engine::audio::GroupId group);
    ~SoundClipsController();
    SoundClipsController(const SoundClipsController&) = delete;
    SoundClipsController& operator=(const SoundClipsController&) = delete;

    /// Starts preparing: max(1, elementsCount - clips alive) new idle clips, and the maximum clips kept.
    void PreparePool(int elementsCount, int maxElementsCount);
    /// One frame of the preparation; true once it has added every clip (also when none was started).
    bool StepPreparePool();

    /// Plays the sound file of `path`, loaded on the next frame (or at once from memory for keep-in-memory sounds).
    std::shared_ptr<SoundDescriptor> PlaySound(const std::string& path, const SoundProperties& properties);
    /// Plays an already loaded file with a 0.1 s fade-in.
    std::shared_ptr<SoundDescriptor> PlaySound(std::shared_ptr<const engine::audio::AudioClip> audioClip,
                                               const SoundProperties& properties);
    /// Mutes or unmutes every playing clip and the clips that start later.
    void SetMuted(bool isMuted);

    /// Per frame: finishes the loads started last frame, then ends the sounds whose playback is over.
    void Update() {
        if (!_destroyed.empty() || !_pendingLoads.empty() || !_playingSounds.empty())
            UpdateBusy(); // else a quiet frame
    }

    [[nodiscard]] int PlayingSoundsCount() const { return static_cast<int>(_playingSounds.size()); }
    [[nodiscard]] int IdleCount() const { return static_cast<int>(_pool.size()); }
    /// Every clip alive: playing and idle.
    [[nodiscard]] int ClipsCount() const { return static_cast<int>(_clips.size()); }
    [[nodiscard]] int MaxElementsCount() const { return _maxElementsCount; }
    [[nodiscard]] bool IsMuted() const { return _isMuted; }
    /// Number of loaded files recorded against playing clips.
    [[nodiscard]] int LoadedItemsCount() const { return static_cast<int>(_loadedFromResourcesItems.size()); }

private:
    struct PendingLoad {
        SoundClip* clip;
        std::string path;
        bool keepInMemory;
        std::shared_ptr<bool> abandoned;
        engine::rx::Disposable abandonWatch;
    };

    void UpdateBusy();
    SoundClip& AddClip();
    SoundClip& Pop();
    void Push(SoundClip& clip);
    void InstanceOnStopped(SoundClip& clip);
    void Apply(SoundClip& clip, const std::shared_ptr<const engine::audio::AudioClip>& asset);
    std::shared_ptr<SoundDescriptor> Take(const SoundProperties& properties, SoundClip*& clip);

    const SoundPlayback& _playback;
    engine::audio::GroupId _group;
    int _maxElementsCount = -1;
    int _toPrepare = 0;
    bool _preparedFirstFrame = false;
    std::vector<std::unique_ptr<SoundClip>> _clips;
    std::deque<SoundClip*> _pool;
    std::vector<SoundClip*> _playingSounds;
    std::unordered_map<SoundClip*, std::shared_ptr<const engine::audio::AudioClip>> _loadedFromResourcesItems;
    std::unordered_map<SoundClip*, engine::rx::Disposable> _stopHandlers;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<PendingLoad> _loadsDue;
    std::vector<SoundClip*> _updateScratch;
    std::vector<std::unique_ptr<SoundClip>> _destroyed;
    bool _isMuted = false;
};

} // namespace game
