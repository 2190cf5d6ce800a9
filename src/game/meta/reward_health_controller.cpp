/*
 * Lays out a reward's icon, text and claim button in one panel and passes on the button's clicks;
 * granting the reward is left to whoever subscribes.
 */
#include "game/meta/reward_health_controller.h"

#include "engine/ui/widgets.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_layout.h"

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;

RewardHealthController::RewardHealthController(const PopupKit& kit, std::string rewardText, const std::string& icon)
    : engine::ui::UiNode("RewardHealth") {
    // The three parts take 160 + 90 + 130 = 380 of the 420 height, so 40 is left for the gaps. A
    // taller part has to fit in that or the panel must grow.
    setLayout(Layout::at(Anchor::Center, {}, {640.0f, 420.0f}));
    _rewardIcon = &popup_layout::AddIcon(*this, kit, "RewardIcon", icon, Layout::at(Anchor::Top, {}, {160.0f, 160.0f}),
                                         popup_layout::kRed);
    _rewardText = &popup_layout::AddText(*this, kit, "RewardText", Layout::at(Anchor::Center, {}, {640.0f, 90.0f}),
                                         std::move(rewardText), 56.0f, engine::Color{255, 255, 255, 255}, true);
    _rewardButton = &popup_layout::AddButton(*this, kit, "Claim", Layout::at(Anchor::Bottom, {}, {420.0f, 130.0f}),
                                             popup_layout::kGreen, "CLAIM");
}

engine::rx::Observable<Button*> RewardHealthController::ClaimButton() const {
    return _rewardButton->OnClick();
}

} // namespace game
