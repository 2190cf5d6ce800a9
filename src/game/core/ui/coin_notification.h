#pragma once
// A coin that flies from where gold was earned to the gold readout, with the amount beside it. Coins are reused
// once they have landed.
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/ui_tween.h"

#include <memory>
#include <string>

namespace engine::render {
class Font;
}

namespace game {

class CoinNotification final : public engine::ui::UiNode {
public:
    /// Flight time in seconds and the coin's size in canvas units.
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kCoinSize = 44.0f;

    CoinNotification(engine::render::Sprite coin, std::shared_ptr<engine::render::Font> font);

    /// Starts a flight from `from` to `to` (canvas units from the canvas's top-left corner) showing "+amount".
    void Fly(engine::Vector2 from, engine::Vector2 to, int amount);
    /// Steps the flight by `dt` seconds of game time; the coin goes away when it lands.
    void Update(float dt);

    [[nodiscard]] bool IsAlive() const { return m_alive; }
    [[nodiscard]] engine::Vector2 AnchoredPosition() const { return m_position; }
    [[nodiscard]] const std::string& Label() const { return m_label; }

protected:
    void onDraw(engine::render::Renderer& renderer, float alpha, float scale) override;

private:
    engine::render::Sprite m_coin;
    std::shared_ptr<engine::render::Font> m_font;
    std::string m_label;
    engine::Vector2 m_from{};
    engine::Vector2 m_to{};
    engine::Vector2 m_position{};
    tween::FloatTween m_flight;
    bool m_alive = false;
};

} // namespace game
