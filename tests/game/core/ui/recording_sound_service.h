#pragma once
// A sound service that remembers what it was asked to play and holds the two volumes.
#include "game/audio/i_sound_service.h"

#include <string>
#include <vector>

namespace game::testing {

class RecordingSoundService final : public ISoundService {
public:
    void PlaySound(const std::string& key) override { sounds.push_back(key); }
    void PlayMusic(const std::string& key, float, bool) override { music.push_back(key); }
    void StopMusic() override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    [[nodiscard]] float MusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    [[nodiscard]] float SoundVolume() const override { return soundVolume; }
    void SetSoundVolume(float volume) override { soundVolume = volume; }

    std::vector<std::string> sounds;
    std::vector<std::string> music;
    float musicVolume = 0.5f;
    float soundVolume = 0.1f;
};

} // namespace game::testing
