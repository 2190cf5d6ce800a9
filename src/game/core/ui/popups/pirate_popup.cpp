/*
 * Builds the pirate card and offers two ways out, paying or restarting, each backed by an action
 * from the payload. The constructor lays out both buttons; Construct plays the sound, hides the
 * pay button when there is nothing to run for it, restacks the card and subscribes the presses.
 * Both buttons share one flag, so the first press on either decides the outcome.
 */
#include "game/core/ui/popups/pirate_popup.h"

#include "game/audio/i_sound_service.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/core/util/consts.h"

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

PiratePopup::PiratePopup(const PopupKit& kit) : BasePopup(PopupType::PIRATE_POPUP, "PiratePopup") {
    pl::AddBackdrop(*this);
    _card = &pl::AddCard(*this, 920.0f);
    engine::ui::Image& panel = _card->Panel();
    const auto row = [](float height) { return Layout::at(Anchor::Top, {}, {860.0f, height}); };
    auto& flag = pl::AddIcon(panel, kit, "Flag", "pirate_flag", Layout::at(Anchor::Top, {}, {200.0f, 200.0f}),
                             engine::Color{30, 30, 30, 255});
    auto& title = pl::AddText(panel, kit, "Title", row(100.0f), "Pirates!", 84.0f, pl::kTitleColor, true);
    auto& pay = pl::AddText(panel, kit, "Text", row(66.0f), "Pay them off", pl::kBodyTextSize);
    auto& restart = pl::AddText(panel, kit, "Text2", row(66.0f), "or start the level again", pl::kBodyTextSize);
    const Layout button = Layout::at(Anchor::Top, {}, {720.0f, 130.0f});
    _payButton = &pl::AddButton(panel, kit, "PayButton", button, pl::kOrange, "Pay", "coin");
    _rewardButton = &pl::AddButton(panel, kit, "RewardButton", button, pl::kBlue, "Restart");
    _card->SetRows({{&flag}, {&title, 20.0f}, {&pay, 10.0f}, {&restart}, {_payButton, 50.0f}, {_rewardButton, 30.0f}});
}

// The payload must not be null, while the sound service may be; it is used only during this call
// and not kept.
void PiratePopup::Construct(std::shared_ptr<PiratePopupPayload> piratePopupPayload,
                            std::shared_ptr<ISoundService> soundService) {
    _payload = std::move(piratePopupPayload);
    if (soundService)
        soundService->PlaySound(Consts::Sound::PiratePopup);

    if (_payload->PayAction()) {
        _payButton->setVisible(true);
        _subscriptions.add(_payButton->OnClick().subscribe([this](Button*) {
            if (!_clicked) {
                // Raised before the action runs, so a nested press cannot pay twice or restart as
                // well. Later presses only ask the popup to hide again.
                _clicked = true;
                if (const auto& pay = _payload->PayAction())
                    pay();
            }
            Hide(false).forget();
        }));
    } else {
        _payButton->setVisible(false);
    }
    // Must follow the visibility choice above. With both buttons the panel is 910 tall; without
    // the pay button its 50 gap and 130 height drop out, leaving 730.
    _card->Arrange();

    _subscriptions.add(_rewardButton->OnClick().subscribe([this](Button*) {
        if (!_clicked) {
            _clicked = true;
            // A missing reward or action is skipped, and the popup still closes.
            if (const auto& reward = _payload->RewardData(); reward && reward->Action())
                reward->Action()();
        }
        Hide(false).forget();
    }));
}

} // namespace game
