#pragma once
// ScaleUITween: scales an interface node towards its strategy's target, x and y along their own curves. The
// curve values are not clamped, so an overshooting curve overshoots the target.
#include "engine/math/vector.h"
#include "game/core/ui/tweens/timed_ui_tween.h"

namespace engine::ui {
class UiNode;
}

namespace game {

class ScaleUITween final : public TimedUITween<ScaleUITweenSettings> {
public:
    /// `affector` must outlive the tween.
    explicit ScaleUITween(engine::ui::UiNode& affector) : affector(&affector) {}

    void PrepareEmulate(float fromTime) override;
    bool Emulate(float deltaTime) override;

private:
    void Apply(engine::Vector2 from, float to, float factor);

    engine::ui::UiNode* affector;
    engine::Vector2 _from{1.0f, 1.0f};
};

} // namespace game
