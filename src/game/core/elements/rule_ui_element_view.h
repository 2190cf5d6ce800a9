#pragma once
// One icon of the rule strip: the animal a rule asks for, pulsing until the rule is done, then marked complete.
#include "game/components/enums.h"
#include "game/core/elements/base_ui_element_view.h"
#include "game/core/elements/ease.h"

#include <string>

namespace game {

class ElementVisual;

/// A rule icon. Its own node's scale is the icon's scale; the pulse and the settle run in onUpdate (the node
/// tree's per-step update, game time), and Init and Complete start them one frame later (scheduler frame).
class RuleUiElementView final : public BaseUIElementView {
public:
    /// Growth of the pulse over the base scale, and the length of one pulse leg in seconds.
    static constexpr float kPulseFactor = 1.2f;
    static constexpr float kPulseSeconds = 1.4f;
    /// Length of the settle after Complete, in seconds.
    static constexpr float kSettleSeconds = 0.4f;

    RuleUiElementView(std::string name, engine::tasks::Scheduler* scheduler, ElementType elementType,
                      std::string sprite = {}, std::string completedSprite = "rule_done");
    /// Stops its animations and cancels the pending waits.
    ~RuleUiElementView() override;

    [[nodiscard]] game::ElementType ElementType() const { return m_elementType; }
    /// Whether the completed mark shows.
    [[nodiscard]] bool IsCompleted() const;
    /// The icon's base scale, as Init stored it.
    [[nodiscard]] float BaseScale() const { return m_scale; }
    /// Whether the endless pulse runs.
    [[nodiscard]] bool IsPulsing() const { return m_tween.active && m_tween.loop; }
    /// Whether any scale animation (pulse or settle) runs.
    [[nodiscard]] bool IsAnimating() const { return m_tween.active; }
    [[nodiscard]] ElementVisual& CompletedMark() const { return *m_completed; }

    /// Stores `scale`, hides the mark, stops the animations and, one frame later, sets the icon to `scale` and
    /// starts an endless pulse to scale × 1.2 and back, 1.4 s per leg, easing in and out along a sine.
    void Init(float scale);
    /// Shows the mark, stops the animations and, one frame later, settles the icon at its base scale in 0.4 s
    /// (easing in and out with a slight overshoot).
    void Complete();
    /// Init with the stored base scale.
    void Refresh() { Init(m_scale); }

    void onUpdate(const engine::core::Time& time) override;

private:
    struct ScaleTween {
        bool active = false;
        bool loop = false; // back and forth forever
        float from = 1.0f;
        float to = 1.0f;
        float duration = 1.0f;
        float elapsed = 0.0f;
        float (*curve)(float) = ease::Linear;
    };
    void stopTweens() { m_tween.active = false; }
    void setScale(float s) { scale = {s, s, s}; }
    void startPulse();
    void startSettle();

    game::ElementType m_elementType;
    ElementVisual* m_completed;
    float m_scale = 1.0f;
    ScaleTween m_tween;
    engine::tasks::CancellationTokenSource m_destroyed;
};

} // namespace game
