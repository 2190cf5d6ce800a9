/*
 * Plays one sound at a time on an audio source and treats play, pause and stop as volume fades.
 * The fades share one tween, so a new one replaces the one before, and the paused and stopped
 * flags change only when a fade to silence completes. A sound that ends by itself is found by
 * Update instead. Both ways of ending meet in SetIsStopped, which raises OnStopped.
 */
#include "game/audio/sound_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

SoundClip::SoundClip(engine::audio::AudioSystem& audio, engine::tween::TweenManager& tweens,
                     engine::audio::GroupId categoryGroup)
    : _audioSource(std::make_unique<engine::audio::AudioSource>(audio, categoryGroup)), _tweens(tweens), _audio(audio),
      _categoryGroup(categoryGroup) {}

// The running fade captures `this` and writes to the audio source, so it must end before the
// members go.
SoundClip::~SoundClip() {
    _volumeTarget.kill();
}

void SoundClip::ApplyParams(const SoundProperties& properties) {
    _properties = properties;
    // An empty or unknown group name leaves a negative id, and the sound then goes to the
    // category's group.
    const engine::audio::GroupId custom =
        properties.MixerGroup().empty() ? -1 : _audio.findGroup(properties.MixerGroup());
    _audioSource->setGroup(custom >= 0 ? custom : _categoryGroup);
    _audioSource->setLoop(properties.Loop());
    _audioSource->setStereoPan(properties.StereoPan());
    // With no duration this takes effect before returning: the clip is silent and paused until
    // Play.
    Pause(0.0f);
}

void SoundClip::ApplyClip(std::shared_ptr<const engine::audio::AudioClip> audioClip) {
    _isReset = false;
    Pause(0.0f);
    _audioSource->setClip(std::move(audioClip));
}

void SoundClip::ResetClip() {
    _audioSource->setClip(nullptr);
    _isReset = true;
    // A clip back in its pool starts its next sound fresh, so that a stop of that sound is noticed again.
    _isStoped = false;
    _isPaused = false;
}

void SoundClip::Play(float inDuration) {
    _isStoped = false;
    if (_isPaused) {
        _isPaused = false;
        _onPaused.onNext({this, false});
    }
    // Also cancels a pause or stop fade still running, whose completion would otherwise halt the
    // sound just started.
    ApplyVolume(1.0f, inDuration, {});
    _audioSource->play();
}

void SoundClip::Pause(float outDuration) {
    ApplyAbsoluteVolume(0.0f, outDuration, [this] { SetIsPaused(true); });
}

void SoundClip::Stop(float outDuration) {
    _isReset = false;
    ApplyVolume(0.0f, outDuration, [this] {
        SetIsPaused(true);
        SetIsStopped(true);
    });
}

void SoundClip::ApplyVolume(float factor, float duration, std::function<void()> onComplete) {
    // The factor is relative to the sound's own volume: 0.5 of a sound set to 0.8 fades to 0.4.
    ApplyAbsoluteVolume(std::clamp(factor, 0.0f, 1.0f) * _properties.Volume(), duration, std::move(onComplete));
}

void SoundClip::ApplyAbsoluteVolume(float value, float duration, std::function<void()> onComplete) {
    _volumeTarget.kill();
    // A negative or near-zero duration skips the tween, and onComplete then runs inside this call.
    if (duration >= 0.0f && std::abs(duration) > 1e-5f) {
        _volumeTarget =
            _tweens.to(_audioSource->volume(), value, duration, [this](float v) { _audioSource->setVolume(v); })
                .setEase(engine::tween::Ease::Linear)
                .setTimeKind(engine::rx::TimeKind::Unscaled)
                .setId(this);
        if (onComplete)
            _volumeTarget.onComplete(std::move(onComplete));
        return;
    }
    _audioSource->setVolume(value);
    if (onComplete)
        onComplete();
}

void SoundClip::SetIsPaused(bool value) {
    if (_isPaused == value)
        return;
    _isPaused = value;
    if (value)
        _audioSource->pause();
    _onPaused.onNext({this, value});
}

void SoundClip::SetIsStopped(bool value) {
    if (_isStoped == value)
        return;
    _isStoped = value;
    if (!value)
        return;
    _audioSource->stop();
    // Must stay last: a pool listening here resets the clip during the event, which clears the
    // flags again.
    _onStopped.onNext(this);
}

void SoundClip::Update() {
    // A paused or reset clip has a quiet source too, so only the flags tell it from a sound that
    // has ended.
    if (!_isReset && !_isStoped && !_isPaused && !_audioSource->isPlaying())
        SetIsStopped(true);
}

} // namespace game
