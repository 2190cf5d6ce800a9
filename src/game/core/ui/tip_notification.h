#pragma once
// A floating number over the play field (the damage dealt): it rises and fades, then goes away. Numbers are
// reused once they are gone, so showing one allocates nothing in steady play.
#include "engine/math/vector.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_tween.h"

#include <memory>
#include <string>

namespace game {

class TipNotification final : public engine::ui::Text {
public:
    /// How far the number rises, and how long it rises and fades, in canvas units and seconds.
    static constexpr float kRise = 150.0f;
    /// The number's box, canvas units.
    static constexpr engine::Vector2 kSize{160.0f, 48.0f};
    static constexpr float kDuration = 0.5f;

    explicit TipNotification(std::shared_ptr<engine::render::Font> font = nullptr);

    /// Template settings: with the alternative behaviour the number neither rises nor fades and goes away
    /// `destroyDuration` seconds after it starts.
    bool AlternativeBehavior = false;
    float destroyDuration = 1.0f;

    /// Places the number at `anchoredPosition` (canvas units from the canvas's top-left corner, y down) and
    /// brings it to life; it starts on the next Update.
    void Place(engine::Vector2 anchoredPosition);
    /// Writes `damageValue` in decimal and, without the alternative behaviour, starts the rise (150 units up in
    /// 0.5 s, out-cubic) and the fade to transparent (0.5 s); when the fade ends the number goes away.
    void Animate(int damageValue);
    /// Steps the animations by `dt` seconds of game time.
    void Update(float dt);

    /// Whether the number is still shown (false once it went away; it may then be placed again).
    [[nodiscard]] bool IsAlive() const { return m_alive; }
    [[nodiscard]] engine::Vector2 AnchoredPosition() const { return m_position; }

private:
    void setPosition(engine::Vector2 anchored);
    void finish();

    engine::Vector2 m_position{};
    bool m_alive = false;
    bool m_started = false;
    float m_destroyIn = -1.0f;
    tween::FloatTween m_rise;
    tween::FloatTween m_fade;
};

} // namespace game
