/*
 * Scales a node from the size captured in PrepareEmulate, judging the end by progress and not by
 * the curves.
 */
#include "game/core/ui/tweens/scale_ui_tween.h"

#include "engine/ui/ui_node.h"

#include <algorithm>

namespace game {

void ScaleUITween::PrepareEmulate(float fromTime) {
    if (!HasActualStrategy())
        return;
    PrepareTiming(fromTime);
    _from = affector->scale();
}

bool ScaleUITween::Emulate(float deltaTime) {
    if (!HasActualStrategy())
        return true;
    if (!AdvanceTiming(deltaTime))
        return false;
    const float p = std::clamp(Progress(), 0.0f, 1.0f);
    Apply(_from, Settings().Scale(), p);
    return p >= 1.0f;
}

void ScaleUITween::Apply(engine::Vector2 from, float to, float factor) {
    // The interface is flat: only x and y have a scale.
    const ScaleUITweenSettings& s = Settings();
    // From 0.5 to 1, a curve value of 1.1 gives 0.5 + 0.5 * 1.1 = 1.05; each axis has its own
    // start.
    affector->setScale(
        {from.x + (to - from.x) * s.XCurve().Evaluate(factor), from.y + (to - from.y) * s.YCurve().Evaluate(factor)});
}

} // namespace game
