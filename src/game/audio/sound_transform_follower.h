#pragma once
// SoundTransformFollower: keeps a playing clip at the place of a node of the scene, every frame, until the node
// is gone or the clip stops.
#include "engine/core/node.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

#include <memory>

namespace game {

class SoundClip;

class SoundTransformFollower {
public:
    /// Watches `clip` (which must outlive the follower or stop first) on `onUpdate`, the audio manager's per-frame
    /// event. Attach the target before the next frame: a frame without one ends the following.
    SoundTransformFollower(SoundClip& clip, engine::rx::Observable<float> onUpdate);
    ~SoundTransformFollower() { Detach(); }
    SoundTransformFollower(const SoundTransformFollower&) = delete;
    SoundTransformFollower& operator=(const SoundTransformFollower&) = delete;

    /// Follows `target` from the next frame on.
    void Attach(std::weak_ptr<const engine::core::Node> target) { _target = std::move(target); }
    /// Stops following: lets go of the clip and the target and of both events.
    void Detach();
    [[nodiscard]] bool IsAttached() const { return _clip != nullptr; }

private:
    void Follow();

    SoundClip* _clip;
    std::weak_ptr<const engine::core::Node> _target;
    engine::rx::ScopedDisposable _stopped;
    engine::rx::ScopedDisposable _update;
};

} // namespace game
