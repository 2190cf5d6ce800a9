/*
 * Blends a node's layout offset from the value PrepareEmulate captures to the strategy's target,
 * so PrepareEmulate must run before the first Emulate.
 */
#include "game/core/ui/tweens/offset_ui_tween.h"

#include "engine/ui/ui_node.h"

namespace game {

void OffsetUITween::PrepareEmulate(float fromTime) {
    if (!HasActualStrategy())
        return;
    PrepareTiming(fromTime);
    _from = affector->layout().offset;
}

bool OffsetUITween::Emulate(float deltaTime) {
    if (!HasActualStrategy())
        return true;
    if (!AdvanceTiming(deltaTime))
        return false;
    const float p = Progress();
    Apply(_from, Settings().Offset(), Settings().Curve().Evaluate(p));
    return p >= 1.0f;
}

void OffsetUITween::Apply(engine::Vector2 from, engine::Vector2 to, float factor) {
    // Copies the whole layout and writes it back, so its other fields keep their values.
    engine::ui::Layout layout = affector->layout();
    layout.offset = from + (to - from) * factor;
    affector->setLayout(layout);
}

} // namespace game
