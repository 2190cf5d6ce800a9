#pragma once
// A sound service that remembers what it was asked to play and holds the two volumes, for tests of the callers.
#include "game/audio/i_sound_service.h"

#include <string>
#include <vector>

namespace game::testing {

class RecordingSoundService final : public ISoundService {
public:
    [[nodiscard]] engine::rx::ReactiveProperty<float>& MusicVolume() override { return musicVolume; }
    [[nodiscard]] engine::rx::ReactiveProperty<float>& SoundVolume() override { return soundVolume; }
    std::shared_ptr<ISoundDescriptor> PlayMusic(const std::string& key, float, bool) override {
        music.push_back(key);
        return nullptr;
    }
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key) override {
        sounds.push_back(key);
        return nullptr;
    }
    std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key, std::weak_ptr<const void>) override {
        return PlaySound(key);
    }
    void StopMusic(float) override {}
    void SetMusicVolume(float volume) override { musicVolume.setValueAndForceNotify(volume); }
    void SetSoundVolume(float volume) override { soundVolume.setValueAndForceNotify(volume); }
    void PauseMusic() override { musicHolds.push_back("pause"); }
    void ResumeMusic() override { musicHolds.push_back("resume"); }
    void PlayMultipleSound(const std::string& key, float) override { PlaySound(key); }

    std::vector<std::string> sounds;
    std::vector<std::string> music;
    /// "pause" and "resume" of the music, in order.
    std::vector<std::string> musicHolds;
    engine::rx::ReactiveProperty<float> musicVolume{0.5f};
    engine::rx::ReactiveProperty<float> soundVolume{0.1f};
};

} // namespace game::testing
