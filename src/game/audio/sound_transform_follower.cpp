/*
 * Each update event copies the node's world position to the clip. A target that has expired or was
 * never attached ends the following, just as the clip's stop event does, and a later Attach does
 * not revive it.
 */
#include "game/audio/sound_transform_follower.h"

#include "game/audio/sound_clip.h"

namespace game {

SoundTransformFollower::SoundTransformFollower(SoundClip& clip, engine::rx::Observable<float> onUpdate) : _clip(&clip) {
    _stopped = clip.OnStopped().subscribe([this](ISoundClip*) { Detach(); });
    _update = onUpdate.subscribe([this](float) { Follow(); });
}

void SoundTransformFollower::Follow() {
    if (!_clip)
        return;
    const std::shared_ptr<const engine::core::Node> target = _target.lock();
    if (!target) {
        Detach();
        return;
    }
    _clip->SetPosition(target->worldPosition());
}

void SoundTransformFollower::Detach() {
    _stopped.reset();
    _update.reset();
    _clip = nullptr;
    _target.reset();
}

} // namespace game
