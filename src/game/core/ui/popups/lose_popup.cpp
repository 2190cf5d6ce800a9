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

void Run(const std::shared_ptr<RewardData>& reward) {
    if (reward && reward->Action())
        reward->Action()();
}

} // namespace

LosePopup::LosePopup(const PopupKit& kit) : BasePopup(PopupType::LOSE_POPUP, "LosePopup") {
    pl::AddBackdrop(*this);
    auto& panel = pl::AddPanel(*this, {920.0f, 1080.0f});
    pl::AddIcon(panel, kit, "Boat", "boat", Layout::at(Anchor::Top, {0.0f, 40.0f}, {180.0f, 180.0f}), pl::kRed);
    pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {0.0f, 240.0f}, {860.0f, 100.0f}), "Your boat broke!",
                80.0f, pl::kRed, true);
    _levelText =
        &pl::AddText(panel, kit, "LevelText", Layout::at(Anchor::Top, {0.0f, 350.0f}, {860.0f, 70.0f}), {}, 54.0f);

    _defaultMode = &panel.emplaceChild<engine::ui::UiNode>("DefaultMode");
    _defaultMode->setLayout(Layout::at(Anchor::Top, {0.0f, 470.0f}, {860.0f, 300.0f}));
    _rewardButton = &pl::AddButton(*_defaultMode, kit, "RewardButton",
                                   Layout::at(Anchor::Top, {0.0f, 0.0f}, {720.0f, 130.0f}), pl::kGreen, {}, "heart");
    _goldHpResotreButton =
        &pl::AddButton(*_defaultMode, kit, "GoldHpRestoreButton",
                       Layout::at(Anchor::Top, {0.0f, 160.0f}, {720.0f, 130.0f}), pl::kOrange, {}, "coin");

    _tutorialMode = &panel.emplaceChild<engine::ui::UiNode>("TutorialMode");
    _tutorialMode->setLayout(Layout::at(Anchor::Top, {0.0f, 470.0f}, {860.0f, 300.0f}));
    _tutorialButton =
        &pl::AddButton(*_tutorialMode, kit, "TutorialButton", Layout::at(Anchor::Top, {0.0f, 60.0f}, {720.0f, 130.0f}),
                       pl::kGreen, "Repair for free", "heart");
    _tutorialMode->setVisible(false);

    _tapToContinueButton = &panel.emplaceChild<TapToContinueButton>(
        "ContinueButton", kit, Layout::at(Anchor::Bottom, {0.0f, -60.0f}, {560.0f, 120.0f}), pl::kGrey);
}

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
}

void LosePopup::Press(bool stopContinue, const std::function<void()>& body) {
    if (!_clicked) {
        _clicked = true;
        if (stopContinue)
            _tapToContinueButton->Stop();
        body();
    }
    Hide(false).forget();
}

bool LosePopup::OnBackPressed() { return _tapToContinueButton->InnerButton().SimulateClick(); }

} // namespace game
