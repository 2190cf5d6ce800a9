/*
 * Fades a node from the opacity ApplyState recorded; the order it needs is ApplyState,
 * PrepareEmulate, then Emulate.
 */
#include "game/core/ui/tweens/opacity_ui_tween.h"

#include "engine/ui/ui_node.h"

#include <algorithm>

namespace game {

void OpacityUITween::ApplyState(const std::string& state) {
    _from = canvasGroup->alpha();
    TimedUITween::ApplyState(state);
}

void OpacityUITween::PrepareEmulate(float fromTime) {
    if (HasActualStrategy())
        PrepareTiming(fromTime);
}

bool OpacityUITween::Emulate(float deltaTime) {
    if (!HasActualStrategy())
        return true;
    if (!AdvanceTiming(deltaTime))
        return false;
    const float f = Settings().curve.Evaluate(std::clamp(Progress(), 0.0f, 1.0f));
    Apply(_from, Settings().value, std::clamp(f, 0.0f, 1.0f));
    // Judged by the curve, not by time: a curve that touches 1 halfway ends the fade there if a
    // frame lands on it.
    return f >= 1.0f || IsImmediately();
}

void OpacityUITween::Apply(float from, float to, float factor) {
    canvasGroup->setAlpha(from + (to - from) * factor);
}

} // namespace game
