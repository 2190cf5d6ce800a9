/*
 * Runs the pool of clips for one sound group: it hands out a clip per sound, loads the asset on a
 * later update and takes the clip back when it stops. Take links a clip's OnStopped to
 * InstanceOnStopped, which clears the bookkeeping and calls Push. UpdateBusy drives the rest and
 * has to be called regularly, since it finishes pending loads and lets clips notice their end. To
 * fill the pool ahead of time, call PreparePool and then StepPreparePool until it returns true.
 */
#include "game/audio/sound_clips_controller.h"

#include <algorithm>
#include <utility>

namespace game {

SoundClipsController::SoundClipsController(const SoundPlayback& playback, engine::audio::GroupId group)
    : _playback(playback), _group(group) {}

// The handlers capture this controller, so they are cut off before its members are destroyed.
SoundClipsController::~SoundClipsController() {
    for (auto& [clip, handler] : _stopHandlers)
        handler.dispose();
}

void SoundClipsController::PreparePool(int elementsCount, int maxElementsCount) {
    _maxElementsCount = maxElementsCount;
    // Counts existing clips but asks for at least one more: 5 wanted with 3 present gives 2, and 3
    // wanted with 5 present gives 1.
    _toPrepare = std::max(1, elementsCount - static_cast<int>(_clips.size()));
    _preparedFirstFrame = false;
}

bool SoundClipsController::StepPreparePool() {
    if (_toPrepare <= 0)
        return true;
    // The first step adds up to a whole batch, and each later step adds a single clip.
    const int now = _preparedFirstFrame ? 1 : std::min(_toPrepare, SoundClipsCountPerFrame);
    _preparedFirstFrame = true;
    for (int i = 0; i < now; ++i)
        _pool.push_back(&AddClip());
    _toPrepare -= now;
    return _toPrepare <= 0;
}

SoundClip& SoundClipsController::AddClip() {
    _clips.push_back(std::make_unique<SoundClip>(*_playback.audio, *_playback.tweens, _group));
    return *_clips.back();
}

SoundClip& SoundClipsController::Pop() {
    // An empty pool grows here without regard to the maximum; Push does the trimming when clips
    // come back.
    if (_pool.empty())
        _pool.push_back(&AddClip());
    SoundClip* clip = _pool.front();
    _pool.pop_front();
    _playingSounds.push_back(clip);
    clip->SetActive(true);
    return *clip;
}

void SoundClipsController::Push(SoundClip& clip) {
    std::erase(_playingSounds, &clip);
    clip.ResetClip();
    const int others = static_cast<int>(_clips.size()) - 1;
    // A maximum of 0 or less means no limit. With a maximum of 4 and 6 clips, `others` is 5, so
    // this clip is dropped.
    if (_maxElementsCount > 0 && others > _maxElementsCount) {
        // Destroyed after this frame's events, which may still be running on the clip.
        const auto it = std::find_if(_clips.begin(), _clips.end(), [&](const auto& c) { return c.get() == &clip; });
        _destroyed.push_back(std::move(*it));
        _clips.erase(it);
        clip.SetActive(false);
        return;
    }
    // Pop takes from the front as well, so the clip returned last is reused first.
    _pool.push_front(&clip);
    clip.SetActive(false);
}

// Runs inside the clip's own OnStopped event. Both map entries go before Push, because the clip's
// address is their key and the next sound on that clip needs a fresh start.
void SoundClipsController::InstanceOnStopped(SoundClip& clip) {
    if (auto handler = _stopHandlers.find(&clip); handler != _stopHandlers.end()) {
        handler->second.dispose();
        _stopHandlers.erase(handler);
    }
    // Only assets loaded in UpdateBusy have an entry; a clip handed in directly or found in memory
    // has none.
    if (auto loaded = _loadedFromResourcesItems.find(&clip); loaded != _loadedFromResourcesItems.end()) {
        _playback.memory->MarkStopped(loaded->second);
        _loadedFromResourcesItems.erase(loaded);
    }
    Push(clip);
}

std::shared_ptr<SoundDescriptor> SoundClipsController::Take(const SoundProperties& properties, SoundClip*& out) {
    SoundClip& clip = Pop();
    out = &clip;
    // The pool hears of the stop before the descriptor does, so the clip is back when the descriptor ends.
    _stopHandlers[&clip] = clip.OnStopped().subscribe([this, &clip](ISoundClip*) { InstanceOnStopped(clip); });
    clip.ApplyParams(properties);
    return SoundDescriptor::Create(clip, _playback.onUpdate);
}

std::shared_ptr<SoundDescriptor> SoundClipsController::PlaySound(const std::string& path,
                                                                 const SoundProperties& properties) {
    SoundClip* clip = nullptr;
    auto descriptor = Take(properties, clip);
    if (properties.KeepInMemory()) {
        if (auto kept = _playback.memory->GetSoundFromMemory(path)) {
            Apply(*clip, kept);
            return descriptor;
        }
    }
    // The flag belongs to this request, not to the clip: if the sound stops before its load, the
    // clip may already be playing another sound, and its state would say nothing about this one.
    auto abandoned = std::make_shared<bool>(false);
    engine::rx::Disposable watch =
        descriptor->OnDisabledAudio().subscribe([abandoned](ISoundDescriptor*) { *abandoned = true; });
    _pendingLoads.push_back(PendingLoad{clip, path, properties.KeepInMemory(), std::move(abandoned), std::move(watch)});
    return descriptor;
}

std::shared_ptr<SoundDescriptor>
SoundClipsController::PlaySound(std::shared_ptr<const engine::audio::AudioClip> audioClip,
                                const SoundProperties& properties) {
    SoundClip* clip = nullptr;
    auto descriptor = Take(properties, clip);
    clip->ApplyClip(std::move(audioClip));
    clip->Play(0.1f);
    return descriptor;
}

void SoundClipsController::Apply(SoundClip& clip, const std::shared_ptr<const engine::audio::AudioClip>& asset) {
    if (!asset) {
        // A failed load ends like a normal stop: with no fade, OnStopped fires inside this call
        // and the clip goes back through InstanceOnStopped.
        clip.Stop(0.0f);
        return;
    }
    clip.ApplyClip(asset);
    // A reused clip may still carry the mute state of an earlier sound, so it is set again before
    // playing.
    clip.SetMute(_isMuted);
    clip.Play(0.0f);
}

void SoundClipsController::SetMuted(bool isMuted) {
    for (SoundClip* clip : _playingSounds)
        clip->SetMute(isMuted);
    _isMuted = isMuted;
}

void SoundClipsController::UpdateBusy() {
    _destroyed.clear();
    // Loads finish in the frame after their request; a request whose sound was stopped meanwhile loads nothing.
    std::swap(_loadsDue, _pendingLoads);
    // Requests made while this loop runs land in _pendingLoads, so they wait for the next call and
    // leave this list unchanged.
    for (PendingLoad& load : _loadsDue) {
        load.abandonWatch.dispose();
        if (*load.abandoned)
            continue;
        auto asset = _playback.load(load.path);
        if (asset) {
            _loadedFromResourcesItems[load.clip] = asset;
            if (load.keepInMemory)
                _playback.memory->PutInMemory(load.path, asset);
            else
                _playback.memory->MarkPlayed(asset);
        }
        Apply(*load.clip, asset);
    }
    _loadsDue.clear();

    if (_playingSounds.size() == 1) { // the usual case: a single sound plays
        _playingSounds.front()->Update();
        return;
    }
    // Update can stop a clip, and its handlers may remove or add playing sounds, so the loop walks
    // a copy. The lookup skips clips that an earlier handler has already returned to the pool.
    _updateScratch.assign(_playingSounds.begin(), _playingSounds.end());
    for (SoundClip* clip : _updateScratch)
        if (std::find(_playingSounds.begin(), _playingSounds.end(), clip) != _playingSounds.end())
            clip->Update();
}

} // namespace game
