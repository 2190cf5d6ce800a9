#pragma once
// What an animator tween drives: an interface element with animation states, parameters and a clock that can
// be advanced by hand.
#include <cstdint>
#include <string>

namespace game {

class IUiAnimator {
public:
    virtual ~IUiAnimator() = default;

    /// Switches to the state `state`.
    virtual void Play(const std::string& state) = 0;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void ResetTrigger(const std::string& name) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual void SetInteger(const std::string& name, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    /// Advances the animation by `seconds`.
    virtual void Update(float seconds) = 0;
};

} // namespace game
