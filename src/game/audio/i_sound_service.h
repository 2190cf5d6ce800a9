#pragma once
// Plays sounds and music by resource key ("Ingame/catFight", "Music/background_arena2").
#include <string>

namespace game {

class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual void PlaySound(const std::string& key) = 0;
    /// Starts a music track after `delay` seconds; the running track keeps playing unless forceRestart.
    virtual void PlayMusic(const std::string& key, float delay = 0.0f, bool forceRestart = false) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    [[nodiscard]] virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
};

} // namespace game
