#pragma once
// OpacityUITween: fades an interface node (and everything below it) towards its strategy's opacity. The curve is
// cut to 0..1; the fade ends when the curve reaches 1, or at once when jumping to the end.
#include "game/core/ui/tweens/timed_ui_tween.h"

namespace engine::ui {
class UiNode;
}

namespace game {

class OpacityUITween final : public TimedUITween<OpacityUiTweenSettings> {
public:
    /// `canvasGroup` must outlive the tween.
    explicit OpacityUITween(engine::ui::UiNode& canvasGroup) : canvasGroup(&canvasGroup) {}

    /// Records the opacity now as the start, then chooses the strategy.
    void ApplyState(const std::string& state) override;
    void PrepareEmulate(float fromTime) override;
    bool Emulate(float deltaTime) override;

private:
    void Apply(float from, float to, float factor);

    engine::ui::UiNode* canvasGroup;
    float _from = 1.0f;
};

} // namespace game
