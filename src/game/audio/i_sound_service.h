#pragma once
// Plays sounds and music by resource key ("Ingame/catFight", "Music/background_arena2") and holds the music and
// sound volumes.
#include "engine/rx/reactive_property.h"
#include "game/audio/i_sound_descriptor.h"

#include <memory>
#include <string>

namespace game {

class ISoundService {
public:
    virtual ~ISoundService() = default;
    /// The music volume (0 silent, 1 full); every change reaches the mixer.
    [[nodiscard]] virtual engine::rx::ReactiveProperty<float>& MusicVolume() = 0;
    /// The volume of sound effects and interface sounds.
    [[nodiscard]] virtual engine::rx::ReactiveProperty<float>& SoundVolume() = 0;
    /// Makes `key` the music; the same key keeps playing unless `forceRestart`. `delay` is not used.
    virtual std::shared_ptr<ISoundDescriptor> PlayMusic(const std::string& key, float delay = 0.0f,
                                                        bool forceRestart = false) = 0;
    /// Plays a one-shot sound; null when it cannot play.
    virtual std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key) = 0;
    /// Plays a sound that stops (with a short fade) once `target` has expired.
    virtual std::shared_ptr<ISoundDescriptor> PlaySound(const std::string& key, std::weak_ptr<const void> target) = 0;
    /// Fades the music out over `duration` seconds and forgets it.
    virtual void StopMusic(float duration) = 0;
    /// Sets and saves the music volume.
    virtual void SetMusicVolume(float volume) = 0;
    /// Sets and saves the sound volume.
    virtual void SetSoundVolume(float volume) = 0;
    virtual void PauseMusic() = 0;
    /// Plays the paused music on with a short fade-in.
    virtual void ResumeMusic() = 0;
    /// Plays `key` unless this call played it less than `threshold` seconds of game time ago.
    virtual void PlayMultipleSound(const std::string& key, float threshold) = 0;
};

} // namespace game
