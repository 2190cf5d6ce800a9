#pragma once
// SoundService: the game's one entry point to sound. Plays sounds and music through the audio manager, keeps the
// current music, picks the music of each loaded scene, and maps the two volumes onto the mixer once the audio
// manager is ready (the saved volumes first).
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/audio/i_sound_service.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::storage {
class SettingsStore;
}

namespace game {

class GameRandom;
class SoundsManager;

class SoundService final : public ISoundService, public engine::di::IDisposable {
public:
    static constexpr const char* MUSIC_VOLUME_PARAMETER = "MusicVolume";
    static constexpr const char* SFX_VOLUME_PARAMETER = "SfxVolume";
    static constexpr const char* UI_VOLUME_PARAMETER = "UiVolume";
    static constexpr const char* DB_MUSIC_PROPERTY = "Music";
    static constexpr const char* DB_SOUND_PROPERTY = "Sound";
    static constexpr float MixerValuesMultiplier = 20.0f;

    /// `sceneLoaded` names each scene whose load has finished; `random` picks the arena music; the volumes are
    /// saved in `settings`.
    SoundService(std::shared_ptr<SoundsManager> soundsManager, std::shared_ptr<engine::storage::SettingsStore> settings,
                 engine::rx::Observable<std::string> sceneLoaded, std::shared_ptr<GameRandom> random);
    ~SoundService() override;

    [[nodiscard]] engine::rx::ReactiveProperty<float>& MusicVolume() override { return _musicVolumeValue; }
    [[nodiscard]] engine::rx::ReactiveProperty<float>& SoundVolume() override { return _soundVolumeValue; }
    std::shared_ptr<ISoundDescriptor> PlayMusic(const std::string& key, float delay, bool forceRestart) override;
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key) override;
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key, std::weak_ptr<const void> target) override;
    void StopMusic(float duration) override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void PlayMultipleSound(const std::string& key, float threshold) override;

    void dispose() override;

    /// The mixer value of a volume: 20 log10 of it, limited to 0.0001..10 (so -80..+20 dB).
    [[nodiscard]] static float ToMixerValue(float volume);
    /// The descriptor of the current music, or null.
    [[nodiscard]] const std::shared_ptr<ISoundDescriptor>& CurrentMusic() const { return _curMusic; }

private:
    void SetDefaultSoundAndMusicVolume();
    void SetCategoryVolume(const char* parameter, float volume);
    void SceneLoadHandler(const std::string& sceneName);

    std::shared_ptr<SoundsManager> _soundsManager;
    std::shared_ptr<engine::storage::SettingsStore> _settings;
    std::shared_ptr<GameRandom> _random;
    engine::rx::ReactiveProperty<float> _musicVolumeValue{0.0f};
    engine::rx::ReactiveProperty<float> _soundVolumeValue{0.0f};
    std::shared_ptr<ISoundDescriptor> _curMusic;
    /// Keys played by PlayMultipleSound, with the game time left until they may play again.
    std::unordered_map<std::string, double> _multiplePlayingBlockers;
    engine::rx::CompositeDisposable _disposables;
    engine::rx::Disposable _initialized;
    bool _volumesApplied = false;
};

} // namespace game
