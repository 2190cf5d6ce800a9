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
    auto& panel = pl::AddPanel(*this, {920.0f, 1000.0f});
    pl::AddIcon(panel, kit, "Flag", "pirate_flag", Layout::at(Anchor::Top, {0.0f, 40.0f}, {200.0f, 200.0f}),
                engine::Color{30, 30, 30, 255});
    pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {0.0f, 260.0f}, {860.0f, 100.0f}), "Pirates!", 84.0f,
                pl::kTitleColor, true);
    pl::AddText(panel, kit, "Text", Layout::at(Anchor::Top, {0.0f, 370.0f}, {860.0f, 70.0f}),
                "Pay them off or start the level again", 42.0f);
    _payButton = &pl::AddButton(panel, kit, "PayButton", Layout::at(Anchor::Top, {0.0f, 500.0f}, {720.0f, 130.0f}),
                                pl::kOrange, "Pay", "coin");
    _rewardButton = &pl::AddButton(panel, kit, "RewardButton",
                                   Layout::at(Anchor::Top, {0.0f, 660.0f}, {720.0f, 130.0f}), pl::kBlue, "Restart");
}

void PiratePopup::Construct(std::shared_ptr<PiratePopupPayload> piratePopupPayload,
                            std::shared_ptr<ISoundService> soundService) {
    _payload = std::move(piratePopupPayload);
    if (soundService)
        soundService->PlaySound(Consts::Sound::PiratePopup);

    if (_payload->PayAction()) {
        _payButton->setVisible(true);
        _subscriptions.add(_payButton->OnClick().subscribe([this](Button*) {
            if (!_clicked) {
                _clicked = true;
                if (const auto& pay = _payload->PayAction())
                    pay();
            }
            Hide(false).forget();
        }));
    } else {
        _payButton->setVisible(false);
    }

    _subscriptions.add(_rewardButton->OnClick().subscribe([this](Button*) {
        if (!_clicked) {
            _clicked = true;
            if (const auto& reward = _payload->RewardData(); reward && reward->Action())
                reward->Action()();
        }
        Hide(false).forget();
    }));
}

} // namespace game
