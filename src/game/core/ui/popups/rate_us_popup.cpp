/*
 * Shows a rating prompt with two answers and lets exactly one of them count. The constructor
 * builds the card and keeps pointers to the two buttons, then Construct stores the payload and
 * routes both clicks to Answer. Answer runs the payload's matching action and then hides the
 * popup.
 */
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
    pl::PopupCard& card = pl::AddCard(*this, 880.0f);
    engine::ui::Image& panel = card.Panel();
    auto& stars = panel.emplaceChild<engine::ui::UiNode>("Stars");
    stars.setLayout(Layout::at(Anchor::Top, {}, {820.0f, 120.0f}));
    // The index is shifted by two to centre the row: i = 0 to 4 gives x offsets of -280, -140, 0,
    // 140 and 280, which leaves 20 units between stars 120 wide.
    for (int i = 0; i < 5; ++i) {
        pl::AddIcon(stars, kit, "Star", "star",
                    Layout::at(Anchor::Center, {static_cast<float>(i - 2) * 140.0f, 0.0f}, {120.0f, 120.0f}));
    }
    _titleText = &pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {}, {820.0f, 100.0f}),
                              "Enjoying the rescue?", 72.0f, pl::kTitleColor, true);
    auto& text = pl::AddText(panel, kit, "Text", Layout::at(Anchor::Top, {}, {820.0f, 66.0f}), "Tell us with a rating!",
                             pl::kBodyTextSize);
    const Layout button = Layout::at(Anchor::Top, {}, {640.0f, 130.0f});
    _rateButton = &pl::AddButton(panel, kit, "RateButton", button, pl::kGreen, "Rate us");
    _noThanksButton = &pl::AddButton(panel, kit, "NoThanksButton", button, pl::kGrey, "No, thanks");
    card.SetRows({{&stars}, {_titleText, 30.0f}, {&text, 10.0f}, {_rateButton, 50.0f}, {_noThanksButton, 30.0f}});
}

void RateUsPopup::Construct(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload) {
    _payload = std::move(rateUsPopupPayload);
    _subscriptions.add(_rateButton->OnClick().subscribe([this](Button*) { Answer(true); }));
    _subscriptions.add(_noThanksButton->OnClick().subscribe([this](Button*) { Answer(false); }));
}

void RateUsPopup::Answer(bool accept) {
    // The first answer wins, so a second click while the popup is closing cannot run another
    // action.
    if (isClicked)
        return;
    isClicked = true;
    // Without a payload, or with an empty action, the prompt still closes.
    if (_payload) {
        const auto& action = accept ? _payload->AcceptAction() : _payload->DeclineAction();
        if (action)
            action();
    }
    Hide(false).forget();
}

// Goes through the button's click, so Esc shares the one-answer guard in Answer.
bool RateUsPopup::OnBackPressed() { return _noThanksButton->SimulateClick(); }

} // namespace game
