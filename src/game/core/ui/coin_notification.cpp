/*
 * Moves one coin along a straight line with eased timing and draws it with its amount. Fly resets
 * the whole flight, Update advances it and hides the node on landing, and onDraw only reads that
 * state. After landing the same node can fly again.
 */
#include "game/core/ui/coin_notification.h"

#include "engine/render/renderer.h"

#include <algorithm>

namespace game {

namespace {

constexpr engine::Color kCoinFallback{255, 196, 40, 255};
constexpr engine::Color kLabelColor{255, 230, 120, 255};
constexpr float kLabelSize = 26.0f;

} // namespace

CoinNotification::CoinNotification(engine::render::Sprite coin, std::shared_ptr<engine::render::Font> font)
    : UiNode("CoinNotification"), m_coin(std::move(coin)), m_font(std::move(font)) {
    setLayout(engine::ui::Layout::stretch());
    setVisible(false);
}

void CoinNotification::Fly(engine::Vector2 from, engine::Vector2 to, int amount) {
    m_from = from;
    m_to = to;
    m_position = from;
    m_label = "+" + std::to_string(amount);
    m_flight.Start(0.0f, 1.0f, kFlightSeconds, tween::Ease::InOutCubic);
    m_alive = true;
    setVisible(true);
}

void CoinNotification::Update(float dt) {
    if (!m_alive)
        return;
    float t = 0.0f;
    const bool landed = m_flight.Step(dt, t);
    // Halfway, from (100, 400) to (300, 0), the coin is at (200, 200).
    m_position = m_from + (m_to - m_from) * t;
    if (landed) {
        m_alive = false;
        setVisible(false);
    }
}

void CoinNotification::onDraw(engine::render::Renderer& renderer, float alpha, float scale) {
    // Drawn in screen pixels: the canvas rectangle's origin plus the canvas-unit position times the scale.
    const engine::Vector2 origin{rect().x, rect().y};
    const engine::Vector2 centre = origin + m_position * scale;
    const float size = kCoinSize * scale;
    engine::Color tint{};
    // Clamped because converting a float outside the range of unsigned char is undefined.
    tint.a = static_cast<unsigned char>(255.0f * std::clamp(alpha, 0.0f, 1.0f));
    if (m_coin.valid())
        renderer.drawSprite(m_coin, centre, {size, size}, 0.0f, tint);
    else
        renderer.fillCircle(centre, size * 0.5f, kCoinFallback);
    // The amount trails beside the coin and fades as it nears the readout.
    const float t = std::clamp(m_flight.elapsed / kFlightSeconds, 0.0f, 1.0f);
    // Uses plain elapsed time, not the eased progress: at 0.28 s of 0.7, t is 0.4 and the label is
    // half faded. It is gone from 0.8 on, which also keeps the fade factor positive.
    if (m_font && t < 0.8f) {
        engine::Color label = kLabelColor;
        label.a = static_cast<unsigned char>(255.0f * alpha * (1.0f - t / 0.8f));
        // Scales the font's own point size to the label size; a 52-point font at canvas scale 2
        // gives 1. The lower bound of 1 avoids dividing by zero.
        const float k = scale * kLabelSize / static_cast<float>(std::max(m_font->pointSize(), 1));
        renderer.drawText(*m_font, m_label, centre + engine::Vector2{size * 0.6f, 0.0f}, label,
                          engine::render::TextAlign::Left, engine::render::TextVAlign::Middle, k);
    }
}

} // namespace game
