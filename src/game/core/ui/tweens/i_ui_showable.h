#pragma once
// What a VisualController plays a state ("show", "hide") on: its child controllers and its tweens.
#include <string>

namespace game {

class IUIShowable {
public:
    virtual ~IUIShowable() = default;

    /// Chooses what to animate for the named state.
    virtual void ApplyState(const std::string& state) = 0;
    /// Captures the start values and sets the play time to `fromTime` seconds.
    virtual void PrepareEmulate(float fromTime) = 0;
    /// Jump to the end instead of animating; a delay is still kept.
    virtual void AffectImmediately(bool isImmediately) = 0;
    /// Advances by `time` seconds; true once finished.
    virtual bool Emulate(float time) = 0;
};

} // namespace game
