/*
 * Passes play requests on to the audio manager and holds the descriptor of one piece of music,
 * which stop, pause and resume act on. Volumes travel through two reactive properties whose
 * subscribers write the mixer parameters; these are attached once, when the manager is prepared. A
 * per-frame subscription counts down the blocks that limit repeated sounds.
 */
#include "game/audio/sound_service.h"

#include "engine/storage/settings_store.h"
#include "game/audio/i_sound_clip.h"
#include "game/audio/sounds_manager.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"
#include "game/prefs/prefs_keys.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// Replaces zero and negative volumes, since log10(0) is minus infinity.
constexpr float kMinimalVolume = 0.0001f;
constexpr float kMaxVolume = 10.0f;
constexpr float kResumeFadeIn = 0.3f;
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kGameScene = "GameMain";
} // namespace

SoundService::SoundService(std::shared_ptr<SoundsManager> soundsManager,
                           std::shared_ptr<engine::storage::SettingsStore> settings,
                           engine::rx::Observable<std::string> sceneLoaded, std::shared_ptr<GameRandom> random)
    : _soundsManager(std::move(soundsManager)), _settings(std::move(settings)), _random(std::move(random)) {
    // The saved volumes reach the mixer once the audio manager is ready; if it already is, at once.
    if (_soundsManager->IsPrepared())
        SetDefaultSoundAndMusicVolume();
    else
        _initialized =
            _soundsManager->OnInitialized().subscribe([this](engine::rx::Unit) { SetDefaultSoundAndMusicVolume(); });
    _disposables.add(sceneLoaded.subscribe([this](const std::string& name) { SceneLoadHandler(name); }));
    // With 0.04 s per update, a block of 0.1 goes 0.06, 0.02, -0.02 and is erased on the third
    // update.
    _disposables.add(_soundsManager->OnUpdate().subscribe([this](float scaledDelta) {
        if (_multiplePlayingBlockers.empty())
            return;
        for (auto& blocker : _multiplePlayingBlockers)
            blocker.second -= scaledDelta;
        std::erase_if(_multiplePlayingBlockers, [](const auto& blocker) { return blocker.second <= 0.0; });
    }));
}

SoundService::~SoundService() {
    dispose();
}

// Ends the subscriptions, whose handlers capture this. The destructor calls it too, so it can run
// a second time after an explicit call.
void SoundService::dispose() {
    _initialized.dispose();
    _disposables.dispose();
}

// Volume 1 gives 0 dB, 0.5 about -6 dB, and 50 is cut to 10 and gives +20 dB. NaN fails the
// comparison and ends at the lower limit.
float SoundService::ToMixerValue(float volume) {
    const float v = volume > 0.0f ? std::min(volume, kMaxVolume) : kMinimalVolume;
    return MixerValuesMultiplier * std::log10(v);
}

void SoundService::SetCategoryVolume(const char* parameter, float volume) {
    _soundsManager->AudioMixer().setFloat(parameter, ToMixerValue(volume));
}

void SoundService::SetDefaultSoundAndMusicVolume() {
    // A second run would subscribe the mixer handlers twice.
    if (_volumesApplied)
        return;
    _volumesApplied = true;
    _disposables.add(_musicVolumeValue.subscribe([this](float v) { SetCategoryVolume(MUSIC_VOLUME_PARAMETER, v); }));
    _disposables.add(_soundVolumeValue.subscribe([this](float v) {
        SetCategoryVolume(SFX_VOLUME_PARAMETER, v);
        SetCategoryVolume(UI_VOLUME_PARAMETER, v);
    }));
    // Comes after the subscriptions and is forced, so a saved volume equal to the property's
    // current value, such as 0 at the start, still reaches the mixer.
    _musicVolumeValue.setValueAndForceNotify(_settings->getFloat(DB_MUSIC_PROPERTY, PrefsKeys::MusicDefault));
    _soundVolumeValue.setValueAndForceNotify(_settings->getFloat(DB_SOUND_PROPERTY, PrefsKeys::SoundDefault));
}

// Other scenes leave the current music as it is.
void SoundService::SceneLoadHandler(const std::string& sceneName) {
    if (sceneName == kMainMenuScene)
        PlayMusic(Consts::Music::MainMenu, 0.0f, false);
    else if (sceneName == kGameScene)
        PlayMusic(Consts::Music::RandomArenaMusic(_random->engine()), 0.0f, false);
}

std::shared_ptr<ISoundDescriptor> SoundService::PlayMusic(const std::string& key, float, bool forceRestart) {
    if (_curMusic) {
        if (!forceRestart && _curMusic->SoundID() == key)
            return _curMusic;
        StopMusic(0.0f);
    }
    _curMusic = _soundsManager->PlaySound(key);
    // The next PlayMusic compares its key with this ID to decide whether the music simply goes on.
    if (_curMusic)
        _curMusic->SetSoundID(key);
    return _curMusic;
}

void SoundService::StopMusic(float duration) {
    if (_curMusic && _curMusic->SoundClip())
        _curMusic->SoundClip()->Stop(duration);
    // Let go at once, even while a fade-out is running, so pausing or resuming no longer reaches
    // the fading clip.
    _curMusic.reset();
}

void SoundService::PauseMusic() {
    if (_curMusic && _curMusic->SoundClip())
        _curMusic->SoundClip()->Pause(0.0f);
}

void SoundService::ResumeMusic() {
    if (_curMusic && _curMusic->SoundClip())
        _curMusic->SoundClip()->Play(kResumeFadeIn);
}

std::shared_ptr<ISoundDescriptor> SoundService::PlaySound(const std::string& key) {
    return _soundsManager->PlaySound(key);
}

std::shared_ptr<ISoundDescriptor> SoundService::PlaySound(const std::string& key, std::weak_ptr<const void> target) {
    auto descriptor = _soundsManager->PlaySound(key);
    if (descriptor)
        descriptor->SetTarget(std::move(target));
    return descriptor;
}

// Requests for a blocked key are dropped and do not lengthen the block. A threshold of 0 or less
// still blocks until the next update.
void SoundService::PlayMultipleSound(const std::string& key, float threshold) {
    if (_multiplePlayingBlockers.contains(key))
        return;
    _multiplePlayingBlockers.emplace(key, threshold);
    _soundsManager->PlaySound(key);
}

// Saving comes first: before the audio manager is ready no subscriber writes the mixer, and
// SetDefaultSoundAndMusicVolume later picks the value up from the settings.
void SoundService::SetMusicVolume(float volume) {
    _settings->setFloat(DB_MUSIC_PROPERTY, volume);
    _musicVolumeValue.setValueAndForceNotify(volume);
}

void SoundService::SetSoundVolume(float volume) {
    _settings->setFloat(DB_SOUND_PROPERTY, volume);
    _soundVolumeValue.setValueAndForceNotify(volume);
}

} // namespace game
