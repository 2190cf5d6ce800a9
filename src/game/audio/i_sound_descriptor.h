#pragma once
// The caller's handle to a sound it asked for: its clip while it plays, its identifier, and a target that stops
// the sound (with a short fade) when the target goes away.
#include <memory>
#include <string>

namespace game {

class ISoundClip;

class ITargetable {
public:
    virtual ~ITargetable() = default;
    /// Watches `target`; once it has expired the sound stops. Replaces an earlier target.
    virtual void SetTarget(std::weak_ptr<const void> target) = 0;
};

class ISoundDescriptor : public ITargetable {
public:
    /// The playing clip; null once the sound has ended.
    [[nodiscard]] virtual ISoundClip* SoundClip() const = 0;
    /// Fade-out used when the target goes away (0.2 s).
    [[nodiscard]] virtual float TriggeredFadeOutDelay() const = 0;
    virtual void SetTriggeredFadeOutDelay(float seconds) = 0;
    /// The sound's identifier (the music keeps its key here).
    [[nodiscard]] virtual const std::string& SoundID() const = 0;
    virtual void SetSoundID(std::string id) = 0;
};

} // namespace game
