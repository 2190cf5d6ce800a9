#pragma once
// AnimatorUITween: on each state, switches an animated interface element to its strategy's animator state and
// sets its parameters. The element animates on its own, so the tween is finished at once.
#include "game/core/ui/tweens/strategy_ui_tween.h"

#include <memory>
#include <string>

namespace game {

class IUiAnimator;

class AnimatorUITween final : public StrategyUITween<AnimatorUITweenSettings> {
public:
    /// The animator is advanced in steps of at most this many seconds when a state is prepared from a later time.
    static constexpr float kPrepareStep = 0.015f;

    /// `ani` must outlive the tween.
    explicit AnimatorUITween(IUiAnimator& ani) : ani(&ani) {}

    /// Adds a strategy for the state `key` ("" for every state without one of its own). Unlike the other tweens',
    /// an animator strategy always carries its settings: null `settings` is an std::invalid_argument.
    void AddStrategy(std::string key, std::shared_ptr<const AnimatorUITweenSettings> settings);

    /// Switches the state and sets the parameters (triggers reset, triggers set, bools, integers, floats), then
    /// advances the animator by `fromTime`.
    void PrepareEmulate(float fromTime) override;
    /// True: the animator runs by itself.
    bool Emulate(float deltaTime) override;

private:
    IUiAnimator* ani;
};

} // namespace game
