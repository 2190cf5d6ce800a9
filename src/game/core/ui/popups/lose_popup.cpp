/*
 * Builds the popup for a broken boat and links its offers to callbacks carried by a payload. The
 * constructor creates the nodes once, with both the normal and the tutorial block in place.
 * Construct then picks the block to show, fills in the texts, subscribes the buttons and restacks
 * the card. Button presses meet in Press, which lets one callback run per popup and then hides it.
 */
#include "game/core/ui/popups/lose_popup.h"

#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/core/ui/popups/tap_to_continue_button.h"

#include <string>

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

namespace {

// A null reward or an empty action does nothing here, and the press that led to it still goes on
// to hide the popup.
void Run(const std::shared_ptr<RewardData>& reward) {
    if (reward && reward->Action())
        reward->Action()();
}

} // namespace

LosePopup::LosePopup(const PopupKit& kit) : BasePopup(PopupType::LOSE_POPUP, "LosePopup") {
    pl::AddBackdrop(*this);
    _card = &pl::AddCard(*this, 920.0f);
    engine::ui::Image& panel = _card->Panel();
    const auto row = [](float height) { return Layout::at(Anchor::Top, {}, {860.0f, height}); };
    // The canoe is wide and low: its row is as tall as the picture it shows.
    auto& boat = pl::AddIcon(panel, kit, "Boat", "boat", Layout::at(Anchor::Top, {}, {300.0f, 110.0f}), pl::kRed);
    auto& title = pl::AddText(panel, kit, "Title", row(100.0f), "Your boat broke!", 80.0f, pl::kRed, true);
    _levelText = &pl::AddText(panel, kit, "LevelText", row(70.0f), {}, pl::kBodyTextSize);

    _defaultMode = &panel.emplaceChild<engine::ui::UiNode>("DefaultMode");
    // Both blocks start without height. StackInto gives them their real one in arrange, and until
    // then StackRows would skip them.
    _defaultMode->setLayout(row(0.0f));
    const Layout offer = Layout::at(Anchor::Top, {}, {720.0f, 130.0f});
    // The health offer plays a video before it repairs the boat.
    _rewardButton = &pl::AddButton(*_defaultMode, kit, "RewardButton", offer, pl::kGreen, {}, "heart", pl::kVideoBadge);
    _goldHpResotreButton = &pl::AddButton(*_defaultMode, kit, "GoldHpRestoreButton", offer, pl::kOrange, {}, "coin");

    _tutorialMode = &panel.emplaceChild<engine::ui::UiNode>("TutorialMode");
    _tutorialMode->setLayout(row(0.0f));
    _tutorialButton =
        &pl::AddButton(*_tutorialMode, kit, "TutorialButton", offer, pl::kGreen, "Repair for free", "heart");
    _tutorialMode->setVisible(false);

    _tapToContinueButton = &panel.emplaceChild<TapToContinueButton>(
        "ContinueButton", kit, Layout::at(Anchor::Top, {}, {560.0f, 130.0f}), pl::kGrey);
    _card->SetRows({{&boat},
                    {&title, 20.0f},
                    {_levelText, 10.0f},
                    {_defaultMode, 50.0f},
                    {_tutorialMode, 50.0f},
                    {_tapToContinueButton, 50.0f, true}});
    arrange();
}

void LosePopup::arrange() {
    // The blocks are sized before the card because the card reads their heights: two offers make
    // 130 + 30 + 130 = 290, and with the gold offer hidden the block is 130 tall.
    pl::StackInto(*_defaultMode, {{_rewardButton}, {_goldHpResotreButton, 30.0f}});
    pl::StackInto(*_tutorialMode, {{_tutorialButton}});
    _card->Arrange();
}

// The payload must not be null, as it is read at once. Call this once per popup: a second call
// would add a second set of handlers to the same buttons.
void LosePopup::Construct(std::shared_ptr<LosePopupPayload> losePopupPayload) {
    _payload = std::move(losePopupPayload);
    const LosePopupPayload& payload = *_payload;

    _levelText->setText("Level: " + std::to_string(payload.Level()));
    _defaultMode->setVisible(!payload.IsTutorial());
    _tutorialMode->setVisible(payload.IsTutorial());

    if (payload.TutorialRewardData()) {
        _subscriptions.add(_tutorialButton->OnClick().subscribe(
            [this](Button*) { Press(true, [this] { Run(_payload->TutorialRewardData()); }); }));
    }

    _subscriptions.add(_tapToContinueButton->OnTapButtonAction().subscribe([this](Button*) {
        Press(false, [this] {
            if (const auto& restart = _payload->RestartLevelAction())
                restart();
        });
    }));
    _tapToContinueButton->Show(2.0f, "No, Thanks!");

    if (const auto& ad = payload.AdRewardData()) {
        _rewardButton->setVisible(true);
        pl::SetFirstText(*_rewardButton, ad->Description());
        _subscriptions.add(_rewardButton->OnClick().subscribe(
            [this](Button*) { Press(true, [this] { Run(_payload->AdRewardData()); }); }));
    }

    if (const auto& pay = payload.PayRewardData()) {
        _goldHpResotreButton->setVisible(true);
        pl::SetFirstText(*_goldHpResotreButton, pay->Description());
        _subscriptions.add(_goldHpResotreButton->OnClick().subscribe(
            [this](Button*) { Press(true, [this] { Run(_payload->PayRewardData()); }); }));
    } else {
        _goldHpResotreButton->setVisible(false);
    }
    // The visibility changes above move no rows by themselves; without this pass a hidden gold
    // offer would leave its 30 + 130 units empty.
    arrange();
}

void LosePopup::Press(bool stopContinue, const std::function<void()>& body) {
    if (!_clicked) {
        // Set before the body runs, so a press raised from inside the callback cannot start a
        // second reward or restart. Nothing sets it back, so one instance serves one choice.
        _clicked = true;
        // The offers pass true, which stops the continue button before their reward runs; the
        // continue press itself passes false.
        if (stopContinue)
            _tapToContinueButton->Stop();
        body();
    }
    Hide(false).forget();
}

// Esc becomes a click on the inner button and returns that click's result, so this method holds no
// rule of its own about when continuing is allowed.
bool LosePopup::OnBackPressed() { return _tapToContinueButton->InnerButton().SimulateClick(); }

} // namespace game
