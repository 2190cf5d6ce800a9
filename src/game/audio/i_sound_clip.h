#pragma once
// The handle of one pooled voice that plays a sound: fades, pause, stop and the events of its state.
#include "engine/rx/observable.h"

#include <functional>
#include <memory>

namespace engine::audio {
class AudioClip;
}

namespace game {

struct SoundProperties;

class ISoundClip {
public:
    struct PausedChange {
        ISoundClip* clip;
        bool paused;
    };

    virtual ~ISoundClip() = default;
    /// Raised when the clip enters or leaves the paused state.
    [[nodiscard]] virtual engine::rx::Observable<PausedChange> OnPaused() const = 0;
    /// Raised once per play when the sound has ended or was stopped.
    [[nodiscard]] virtual engine::rx::Observable<ISoundClip*> OnStopped() const = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    [[nodiscard]] virtual bool IsStopped() const = 0;
    [[nodiscard]] virtual bool Mute() const = 0;
    virtual void SetMute(bool mute) = 0;
    [[nodiscard]] virtual bool IsAudioSourceDestroyed() const = 0;
    /// Leaves the paused state and rises to full volume over `inDuration` seconds while the sound plays on.
    virtual void Play(float inDuration) = 0;
    /// Fades to silence over `outDuration` seconds, then holds the sound.
    virtual void Pause(float outDuration) = 0;
    /// Fades to silence over `outDuration` seconds, then stops the sound (OnStopped).
    virtual void Stop(float outDuration) = 0;
    /// Fades to `factor` (0..1) of the sound's full volume.
    virtual void ApplyVolume(float factor, float duration, std::function<void()> onComplete) = 0;
    /// Fades to the absolute volume `value`; a duration of about 0 sets it at once. Cancels this clip's own
    /// running fade (without completing it), never another clip's.
    virtual void ApplyAbsoluteVolume(float value, float duration, std::function<void()> onComplete) = 0;
};

/// What the clip pool sets on a clip before it plays.
class ISoundClipWritable {
public:
    virtual ~ISoundClipWritable() = default;
    virtual void ApplyParams(const SoundProperties& properties) = 0;
    virtual void ApplyClip(std::shared_ptr<const engine::audio::AudioClip> audioClip) = 0;
    virtual void ResetClip() = 0;
};

} // namespace game
