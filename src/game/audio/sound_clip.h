#pragma once
// SoundClip: one pooled voice of a category. It owns an audio source, fades its volume on its own tween, and
// notices when playback has ended so that its pool can take it back.
#include "engine/audio/audio_system.h"
#include "engine/math/vector.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/i_sound_clip.h"
#include "game/audio/sound_properties.h"

#include <memory>

namespace game {

class SoundClip final : public ISoundClip, public ISoundClipWritable {
public:
    /// A clip whose sounds go to `categoryGroup` unless their properties pick another group. Fades run on
    /// `tweens` in real time.
    SoundClip(engine::audio::AudioSystem& audio, engine::tween::TweenManager& tweens,
              engine::audio::GroupId categoryGroup);
    ~SoundClip() override;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    [[nodiscard]] engine::rx::Observable<PausedChange> OnPaused() const override { return _onPaused.asObservable(); }
    [[nodiscard]] engine::rx::Observable<ISoundClip*> OnStopped() const override { return _onStopped.asObservable(); }
    [[nodiscard]] bool IsPaused() const override { return _isPaused; }
    [[nodiscard]] bool IsStopped() const override { return _isStoped; }
    [[nodiscard]] bool Mute() const override { return _audioSource->mute(); }
    void SetMute(bool mute) override { _audioSource->setMute(mute); }
    [[nodiscard]] bool IsAudioSourceDestroyed() const override { return !_audioSource; }
    void Play(float inDuration) override;
    void Pause(float outDuration) override;
    void Stop(float outDuration) override;
    void ApplyVolume(float factor, float duration, std::function<void()> onComplete) override;
    void ApplyAbsoluteVolume(float value, float duration, std::function<void()> onComplete) override;

    void ApplyParams(const SoundProperties& properties) override;
    void ApplyClip(std::shared_ptr<const engine::audio::AudioClip> audioClip) override;
    void ResetClip() override;

    /// Per frame while taken: a sound that is neither reset, stopped nor paused and whose source went quiet has
    /// ended.
    void Update();
    /// Taken from the pool (active) or resting in it.
    [[nodiscard]] bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }
    [[nodiscard]] bool IsReset() const { return _isReset; }
    [[nodiscard]] const SoundProperties& Properties() const { return _properties; }
    /// Where the clip's voice sits in the world (the mix sounds the same wherever it is); a
    /// SoundTransformFollower keeps it with a moving object.
    [[nodiscard]] engine::Vector3 Position() const { return _position; }
    void SetPosition(engine::Vector3 position) { _position = position; }
    [[nodiscard]] const engine::audio::AudioSource& Source() const { return *_audioSource; }

private:
    void SetIsPaused(bool value);
    void SetIsStopped(bool value);

    std::unique_ptr<engine::audio::AudioSource> _audioSource;
    engine::tween::TweenManager& _tweens;
    engine::audio::AudioSystem& _audio;
    engine::audio::GroupId _categoryGroup;
    engine::rx::Subject<PausedChange> _onPaused;
    engine::rx::Subject<ISoundClip*> _onStopped;
    bool _isStoped = false;
    bool _isPaused = false;
    bool _isReset = true;
    bool _active = false;
    engine::tween::Tween _volumeTarget;
    SoundProperties _properties;
    engine::Vector3 _position{};
};

} // namespace game
