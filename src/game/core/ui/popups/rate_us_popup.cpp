#include "game/core/ui/popups/rate_us_popup.h"

#include "game/core/game/rate_us_popup_payload.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

RateUsPopup::RateUsPopup(const PopupKit& kit) : BasePopup(PopupType::RATE_US, "RateUsPopup") {
    pl::AddBackdrop(*this);
    auto& panel = pl::AddPanel(*this, {880.0f, 900.0f});
    for (int i = 0; i < 5; ++i) {
        pl::AddIcon(panel, kit, "Star", "star",
                    Layout::at(Anchor::Top, {static_cast<float>(i - 2) * 140.0f, 60.0f}, {120.0f, 120.0f}));
    }
    _titleText = &pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {0.0f, 230.0f}, {820.0f, 100.0f}),
                              "Enjoying the rescue?", 72.0f, pl::kTitleColor, true);
    pl::AddText(panel, kit, "Text", Layout::at(Anchor::Top, {0.0f, 340.0f}, {820.0f, 70.0f}), "Tell us with a rating!",
                46.0f);
    _rateButton = &pl::AddButton(panel, kit, "RateButton", Layout::at(Anchor::Top, {0.0f, 480.0f}, {640.0f, 130.0f}),
                                 pl::kGreen, "Rate us");
    _noThanksButton =
        &pl::AddButton(panel, kit, "NoThanksButton", Layout::at(Anchor::Top, {0.0f, 650.0f}, {640.0f, 130.0f}),
                       pl::kGrey, "No, thanks");
}

void RateUsPopup::Construct(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload) {
    _payload = std::move(rateUsPopupPayload);
    _subscriptions.add(_rateButton->OnClick().subscribe([this](Button*) { Answer(true); }));
    _subscriptions.add(_noThanksButton->OnClick().subscribe([this](Button*) { Answer(false); }));
}

void RateUsPopup::Answer(bool accept) {
    if (isClicked)
        return;
    isClicked = true;
    if (_payload) {
        const auto& action = accept ? _payload->AcceptAction() : _payload->DeclineAction();
        if (action)
            action();
    }
    Hide(false).forget();
}

bool RateUsPopup::OnBackPressed() { return _noThanksButton->SimulateClick(); }

} // namespace game
