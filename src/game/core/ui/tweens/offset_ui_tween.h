#pragma once
// OffsetUITween: moves an interface node's anchored position (its layout offset) to its strategy's target. The
// progress is not clamped, so the curve is read past 1 on the frame that passes the end.
#include "engine/math/vector.h"
#include "game/core/ui/tweens/timed_ui_tween.h"

namespace engine::ui {
class UiNode;
}

namespace game {

class OffsetUITween final : public TimedUITween<OffsetUITweenSettings> {
public:
    /// `affector` must outlive the tween.
    explicit OffsetUITween(engine::ui::UiNode& affector) : affector(&affector) {}

    void PrepareEmulate(float fromTime) override;
    bool Emulate(float deltaTime) override;

private:
    void Apply(engine::Vector2 from, engine::Vector2 to, float factor);

    engine::ui::UiNode* affector;
    engine::Vector2 _from;
};

} // namespace game
