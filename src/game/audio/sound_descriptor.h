#pragma once
// SoundDescriptor: the handle a play request returns. It follows its clip until the sound ends (then it holds no
// clip and raises OnDisabledAudio once) and stops the sound with a short fade when its target goes away.
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/audio/i_sound_descriptor.h"

#include <memory>
#include <string>

namespace game {

/// Watches one target on the per-frame update; raises OnTriggered once the target has expired.
class TargetListener final : public ITargetable {
public:
    /// `onUpdate` is the audio manager's per-frame event.
    explicit TargetListener(engine::rx::Observable<float> onUpdate) : _onUpdate(std::move(onUpdate)) {}
    void SetTarget(std::weak_ptr<const void> target) override;
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnTriggered() const { return _onTriggered.asObservable(); }
    [[nodiscard]] bool HasTarget() const { return _hasTarget; }

private:
    void Check();

    engine::rx::Observable<float> _onUpdate;
    engine::rx::ScopedDisposable _update;
    engine::rx::Subject<engine::rx::Unit> _onTriggered;
    std::weak_ptr<const void> _target;
    bool _hasTarget = false;
};

class SoundDescriptor final : public ISoundDescriptor {
public:
    /// A descriptor following `clip`; it stays alive (held by the clip's stop event) until the sound ends.
    static std::shared_ptr<SoundDescriptor> Create(ISoundClip& clip, engine::rx::Observable<float> onUpdate);

    [[nodiscard]] ISoundClip* SoundClip() const override { return _soundClip; }
    [[nodiscard]] float TriggeredFadeOutDelay() const override { return _triggeredFadeOutDelay; }
    void SetTriggeredFadeOutDelay(float seconds) override { _triggeredFadeOutDelay = seconds; }
    [[nodiscard]] const std::string& SoundID() const override { return _key; }
    void SetSoundID(std::string id) override { _key = std::move(id); }
    void SetTarget(std::weak_ptr<const void> target) override { _targetListener.SetTarget(std::move(target)); }

    /// Raised once, when the sound has ended.
    [[nodiscard]] engine::rx::Observable<ISoundDescriptor*> OnDisabledAudio() const {
        return _onDisabledAudio.asObservable();
    }

    SoundDescriptor(ISoundClip& clip, engine::rx::Observable<float> onUpdate);

private:
    void ClipStopped();
    void TargetGone();

    ISoundClip* _soundClip;
    std::string _key;
    float _triggeredFadeOutDelay = 0.2f;
    TargetListener _targetListener;
    engine::rx::Disposable _clipStopped;
    engine::rx::Disposable _targetTriggered;
    engine::rx::Subject<ISoundDescriptor*> _onDisabledAudio;
};

} // namespace game
