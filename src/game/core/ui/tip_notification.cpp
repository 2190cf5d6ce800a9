/*
 * Runs one reusable floating damage number from placement to disappearance. Place resets the state
 * and shows it, Animate sets the text and starts the rise and fade, and Update steps them until
 * finish hides it. Animate must follow Place, which kills running tweens and sets the position the
 * rise starts from.
 */
#include "game/core/ui/tip_notification.h"

#include "engine/ui/canvas.h"

#include <algorithm>

namespace game {

namespace {

constexpr engine::Color kDamageColor{255, 86, 86, 255};

} // namespace

TipNotification::TipNotification(std::shared_ptr<engine::render::Font> font)
    : Text("TipNotification", std::move(font)) {
    setFontSize(36.0f);
    setColor(kDamageColor);
    setVisible(false);
}

// The unclamped position is kept in m_position and only the drawn layout is clamped. With a box 48
// high, a number at y = 10 is drawn at y = 24 while m_position stays at 10.
void TipNotification::setPosition(engine::Vector2 anchored) {
    m_position = anchored;
    engine::ui::Layout layout;
    layout.anchorMin = layout.anchorMax = {0.0f, 0.0f};
    layout.pivot = {0.5f, 0.5f};
    layout.offset = anchored;
    // A number that would rise off the screen is drawn at its edge.
    if (const engine::ui::Canvas* c = canvas()) {
        const engine::Vector2 units = c->screenSize() / std::max(c->scaleFactor(), 1e-6f);
        const engine::Vector2 half = kSize * 0.5f;
        // The inner max keeps the upper bound from falling below the lower one on a canvas smaller
        // than the box, which std::clamp does not allow.
        layout.offset.x = std::clamp(anchored.x, half.x, std::max(half.x, units.x - half.x));
        layout.offset.y = std::clamp(anchored.y, half.y, std::max(half.y, units.y - half.y));
    }
    layout.size = kSize;
    setLayout(layout);
}

void TipNotification::Place(engine::Vector2 anchoredPosition) {
    setPosition(anchoredPosition);
    setAlpha(1.0f);
    setVisible(true);
    m_alive = true;
    m_started = false;
    m_destroyIn = -1.0f;
    // Drops tweens left from an earlier use, which would otherwise move or fade the new number.
    m_rise.Kill();
    m_fade.Kill();
}

void TipNotification::Animate(int damageValue) {
    setText(std::to_string(damageValue));
    if (AlternativeBehavior)
        return;
    // Canvas y grows downwards, so rising means subtracting: a start at 400 ends at 250.
    m_rise.Start(m_position.y, m_position.y - kRise, kDuration, tween::Ease::OutCubic);
    m_fade.Start(1.0f, 0.0f, kDuration, tween::Ease::Linear);
}

void TipNotification::finish() {
    m_alive = false;
    m_rise.Kill();
    m_fade.Kill();
    setVisible(false);
}

void TipNotification::Update(float dt) {
    if (!m_alive)
        return;
    if (!m_started) {
        // Its first frame: the alternative behaviour only schedules the end.
        m_started = true;
        if (AlternativeBehavior) {
            // The countdown begins on the next Update, so this frame's dt is not taken from it.
            m_destroyIn = destroyDuration;
            return;
        }
    }
    if (m_rise.active) {
        float y = m_position.y;
        m_rise.Step(dt, y);
        setPosition({m_position.x, y});
    }
    if (m_fade.active) {
        float alpha = 1.0f;
        const bool done = m_fade.Step(dt, alpha);
        setAlpha(alpha);
        if (done) {
            finish();
            return;
        }
    }
    // A negative value means no countdown is set. The small tolerance absorbs rounding from
    // repeated subtraction, so the number does not linger for an extra frame.
    if (m_destroyIn >= 0.0f) {
        m_destroyIn -= dt;
        if (m_destroyIn <= 1e-4f)
            finish();
    }
}

} // namespace game
