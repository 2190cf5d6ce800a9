#pragma once
// A health reward's panel: what it gives, its icon and the button that claims it.
#include "engine/rx/observable.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/popups/popup_kit.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class Button;

class RewardHealthController final : public engine::ui::UiNode {
public:
    /// `rewardText` says what the reward gives; `icon` is a sprite's file stem.
    RewardHealthController(const PopupKit& kit, std::string rewardText, const std::string& icon);

    /// One value per click on the claim button.
    [[nodiscard]] engine::rx::Observable<Button*> ClaimButton() const;

    [[nodiscard]] engine::ui::Text& RewardText() const { return *_rewardText; }
    [[nodiscard]] engine::ui::Image& RewardIcon() const { return *_rewardIcon; }
    [[nodiscard]] Button& RewardButton() const { return *_rewardButton; }

private:
    engine::ui::Text* _rewardText;
    engine::ui::Image* _rewardIcon;
    Button* _rewardButton;
};

} // namespace game
