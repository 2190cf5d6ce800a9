/*
 * Ties a play handle to two event sources: the stop event of its clip and a per-frame expiry check
 * of an optional target. Losing the target only asks the clip to stop; the pointer is cleared and
 * listeners told in ClipStopped alone.
 */
#include "game/audio/sound_descriptor.h"

#include "game/audio/i_sound_clip.h"
#include "game/core/util/destroyed_or_null.h"

namespace game {

void TargetListener::SetTarget(std::weak_ptr<const void> target) {
    if (!_hasTarget)
        _update = _onUpdate.subscribe([this](float) { Check(); });
    _target = std::move(target);
    _hasTarget = true;
}

void TargetListener::Check() {
    if (!_hasTarget || !DestroyedOrNull::IsDestroyedOrNull(_target))
        return;
    // Unsubscribes and clears before raising, so that a handler which calls SetTarget starts a
    // fresh watch instead of having its new target wiped.
    _update.reset();
    _target.reset();
    _hasTarget = false;
    _onTriggered.onNext({});
}

SoundDescriptor::SoundDescriptor(ISoundClip& clip, engine::rx::Observable<float> onUpdate)
    : _soundClip(&clip), _targetListener(std::move(onUpdate)) {}

std::shared_ptr<SoundDescriptor> SoundDescriptor::Create(ISoundClip& clip, engine::rx::Observable<float> onUpdate) {
    auto descriptor = std::make_shared<SoundDescriptor>(clip, std::move(onUpdate));
    // The clip's event holds the descriptor until the sound ends, whoever else keeps it.
    descriptor->_clipStopped = clip.OnStopped().subscribe([descriptor](ISoundClip*) { descriptor->ClipStopped(); });
    // Captures a raw pointer because the descriptor owns this subject; a shared one would make it
    // keep itself alive.
    descriptor->_targetTriggered = descriptor->_targetListener.OnTriggered().subscribe(
        [raw = descriptor.get()](engine::rx::Unit) { raw->TargetGone(); });
    return descriptor;
}

void SoundDescriptor::ClipStopped() {
    _targetTriggered.dispose();
    _soundClip = nullptr;
    _onDisabledAudio.onNext(this);
    _clipStopped.dispose(); // last: this may drop the descriptor's final owner once the event has been delivered
}

void SoundDescriptor::TargetGone() {
    _targetTriggered.dispose();
    if (_soundClip && !_soundClip->IsStopped())
        _soundClip->Stop(_triggeredFadeOutDelay);
}

} // namespace game
