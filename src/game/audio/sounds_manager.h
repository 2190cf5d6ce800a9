#pragma once
// SoundsManager: the game's audio manager, alive for the whole run. It owns the audio device (or its silent
// stand-in), one clip pool per sound category with its own channel group, the mixer whose volume parameters the
// sound service drives, and the sound table. It routes a sound key to its category's pool with the properties the
// table gives the key.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/resource_cache.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/sound_clips_controller.h"
#include "game/audio/sound_table.h"
#include "game/audio/sounds_manager_container.h"
#include "game/audio/sounds_memory_managment.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// What the manager is set up with: its categories and mixer, where the sound files are, the audio device.
struct SoundsManagerSettings {
    std::vector<SoundCategoryDefinition> soundCategories;
    std::vector<SoundMixerParameter> mixerParameters;
    /// Folder of the sound files: a key "Ingame/blackcat" plays "<clipsDir>/Ingame/blackcat.wav" (or ".ogg").
    std::filesystem::path clipsDir;
    engine::audio::AudioBackend backend = engine::audio::AudioBackend::Auto;
};

class SoundsManager {
public:
    static constexpr int DefaultInitialCategoryPoolSize = 1;
    static constexpr int DefaultMaxCategoryPoolSize = -1;

    /// Opens the audio device (one log line and silence when there is none), makes one group and one clip pool
    /// per category, exposes the mixer parameters (silent until the sound service sets them) and takes the sound
    /// table (null: nothing plays). The pools are prepared over the next frames.
    SoundsManager(SoundsManagerSettings settings, std::shared_ptr<const SoundsManagerContainer> container);
    ~SoundsManager();
    SoundsManager(const SoundsManager&) = delete;
    SoundsManager& operator=(const SoundsManager&) = delete;

    /// Plays `key` with the properties the sound table gives it. Null for a key of three or more segments, a
    /// category without a pool, a key the table silences, or without a table.
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key);
    /// The same with the given properties.
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key, const SoundProperties& properties);
    /// Plays a loaded file on the pool of `category`.
    std::shared_ptr<ISoundDescriptor> PlaySound(std::shared_ptr<const engine::audio::AudioClip> clip,
                                                std::string_view category, const SoundProperties& properties);
    /// Sounds of `category` playing now; 0 for a category without a pool.
    [[nodiscard]] int PlayedSoundsCount(std::string_view category) const;

    /// Raised once, when every pool has been prepared.
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnInitialized() const {
        return _onInitialized.asObservable();
    }
    /// Whether OnInitialized has been raised.
    [[nodiscard]] bool IsPrepared() const { return _stage == Stage::Prepared; }
    /// Raised every frame with the frame's scaled delta time.
    [[nodiscard]] engine::rx::Observable<float> OnUpdate() const { return _onUpdate.asObservable(); }
    [[nodiscard]] const std::vector<std::string>& SoundCategories() const { return _soundCategories; }
    [[nodiscard]] engine::audio::AudioMixer& AudioMixer() { return *_audioMixer; }
    [[nodiscard]] engine::audio::AudioSystem& Audio() { return *_audio; }
    [[nodiscard]] SoundsMemoryManagment& MemoryManagment() { return _memory; }
    /// The pool of `category`, or null.
    [[nodiscard]] SoundClipsController* Controller(std::string_view category) const;

    /// One frame: silent playback, fades, pool preparation, loads, ended sounds, unloading of unused files (by
    /// `gameTime`, the game's scaled time in seconds) and OnUpdate.
    void Update(double scaledDelta, double unscaledDelta, double gameTime);

private:
    enum class Stage { StartingPools, PreparingPools, Prepared, Failed };

    void AdvancePreparation();
    std::shared_ptr<const engine::audio::AudioClip> LoadClip(const std::string& key);

    std::filesystem::path _clipsDir;
    engine::core::ResourceCache _cache;
    std::unique_ptr<engine::audio::AudioSystem> _audio;
    std::unique_ptr<engine::audio::AudioMixer> _audioMixer;
    engine::tween::TweenManager _tweens{engine::tween::Ease::Linear};
    SoundsMemoryManagment _memory;
    engine::rx::Subject<float> _onUpdate;
    engine::rx::Subject<engine::rx::Unit> _onInitialized;
    SoundPlayback _playback;
    std::vector<std::string> _soundCategories;
    /// In category order; the map finds them by name.
    std::vector<std::unique_ptr<SoundClipsController>> _controllers;
    std::map<std::string, SoundClipsController*, std::less<>> _soundClipsControllers;
    std::shared_ptr<const SoundsManagerContainer> _container;
    Stage _stage = Stage::StartingPools;
    std::size_t _preparing = 0;
    std::set<std::string, std::less<>> _reportedKeys;
    std::unordered_map<std::string, std::string> _clipFiles; // sound key -> its file in the sound folder
};

} // namespace game
