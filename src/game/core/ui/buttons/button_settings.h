#pragma once
// The shared press and release animation of the game's buttons.
#include "game/core/elements/animation_curve.h"

#include <memory>

namespace game {

/// Curves read the tween's progress (0..1); scaleMultiplier is the scale of a fully pressed button.
struct ButtonSettings {
    AnimationCurve pushDownCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float pushDownDuration = 0.08f;
    AnimationCurve pushUpCurve = AnimationCurve({{0.0f, 0.0f}, {0.6f, 1.08f}, {1.0f, 1.0f}});
    float pushUpDuration = 0.18f;
    float scaleMultiplier = 0.9f;

    /// The settings every button of the game uses unless given others.
    [[nodiscard]] static std::shared_ptr<const ButtonSettings> Default() {
        return std::make_shared<const ButtonSettings>();
    }
};

} // namespace game
