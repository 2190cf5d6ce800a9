#pragma once
// BoosterButtonController: the buy button of one booster kind in the in-level boosters menu, with the booster's
// icon and its price. A press buys the booster with the session's gold; while the gold held is below the price
// the button is shown greyed out with the price in red and takes no press.
#include "engine/math/vector.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/ui_resources.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class BoosterService;
class Button;
class ISoundService;
struct BoosterData;

class BoosterButtonController final : public engine::ui::UiNode {
public:
    /// Size of one button, reference pixels: the icon above the price.
    static constexpr engine::Vector2 kSize{100.0f, 84.0f};

    /// The button of `boosterData` (not null); its press animation runs on `tweens` (not null).
    BoosterButtonController(std::shared_ptr<const BoosterData> boosterData, const UiResources& resources,
                            std::shared_ptr<engine::tween::TweenManager> tweens,
                            std::shared_ptr<ISoundService> soundService = nullptr);

    /// Shows the icon and the price, and buys the booster with every click (until the node is destroyed).
    void Construct(std::shared_ptr<BoosterService> boosterService);
    /// Once per frame with the gold the session holds now (nothing without a session): whether the price can be
    /// paid decides how the button looks and whether it takes presses.
    void Update(std::optional<std::int32_t> gold);

    [[nodiscard]] const BoosterData& Data() const { return *_boosterData; }
    [[nodiscard]] bool IsAffordable() const { return m_affordable; }
    [[nodiscard]] Button& GetButton() const { return *_button; }
    [[nodiscard]] engine::ui::Image& Icon() const { return *_boosterImage; }
    [[nodiscard]] engine::ui::Text& Cost() const { return *_cost; }
    /// The button's face, behind the icon and the price.
    [[nodiscard]] engine::ui::Image& Face() const { return *m_face; }

private:
    void ShowAffordable(bool affordable);

    Button* _button;
    engine::ui::Image* m_face;
    engine::ui::Image* _boosterImage;
    engine::ui::Text* _cost;
    std::shared_ptr<const BoosterData> _boosterData;
    UiResources m_resources;
    std::shared_ptr<BoosterService> m_boosterService;
    engine::rx::CompositeDisposable m_subscriptions;
    bool m_affordable = true;
};

} // namespace game
