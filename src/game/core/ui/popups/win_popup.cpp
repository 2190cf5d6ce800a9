#include "game/core/ui/popups/win_popup.h"

#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/game/rate_us_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/core/ui/popups/tap_to_continue_button.h"

#include <string>

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

WinPopup::WinPopup(const PopupKit& kit) : BasePopup(PopupType::WIN_POPUP, "WinPopup") {
    pl::AddBackdrop(*this);
    auto& panel = pl::AddPanel(*this, {920.0f, 1400.0f});
    pl::AddIcon(panel, kit, "Star", "star", Layout::at(Anchor::Top, {0.0f, 40.0f}, {160.0f, 160.0f}));
    _label = &pl::AddText(panel, kit, "Label", Layout::at(Anchor::Top, {0.0f, 220.0f}, {860.0f, 100.0f}),
                          "Level Complete!", 80.0f, pl::kTitleColor, true);
    _levelText =
        &pl::AddText(panel, kit, "LevelText", Layout::at(Anchor::Top, {0.0f, 330.0f}, {860.0f, 70.0f}), {}, 54.0f);
    pl::AddIcon(panel, kit, "Coin", "coin", Layout::at(Anchor::Top, {-70.0f, 420.0f}, {90.0f, 90.0f}));
    _scoreText = &pl::AddText(panel, kit, "ScoreText", Layout::at(Anchor::Top, {60.0f, 420.0f}, {300.0f, 90.0f}), {},
                              72.0f, pl::kOrange, true);
    _levelTimeText =
        &pl::AddText(panel, kit, "LevelTimeText", Layout::at(Anchor::Top, {0.0f, 530.0f}, {860.0f, 60.0f}), {}, 44.0f);
    _levelHpText =
        &pl::AddText(panel, kit, "LevelHpText", Layout::at(Anchor::Top, {0.0f, 600.0f}, {860.0f, 60.0f}), {}, 44.0f);

    _tutorialReward = &panel.emplaceChild<engine::ui::UiNode>("TutorialReward");
    _tutorialReward->setLayout(Layout::at(Anchor::Top, {0.0f, 690.0f}, {860.0f, 120.0f}));
    pl::AddIcon(*_tutorialReward, kit, "Heart", "heart", Layout::at(Anchor::Left, {120.0f, 0.0f}, {100.0f, 100.0f}));
    pl::AddText(*_tutorialReward, kit, "Text", Layout::stretch(240.0f, 0.0f, 0.0f, 0.0f), "Full health for free!",
                44.0f, pl::kGreen);
    _tutorialReward->setVisible(false);

    _buttonsContainer = &panel.emplaceChild<engine::ui::UiNode>("ButtonsContainer");
    _buttonsContainer->setLayout(Layout::at(Anchor::Top, {0.0f, 830.0f}, {860.0f, 300.0f}));
    _rewardButton = &pl::AddButton(*_buttonsContainer, kit, "RewardButton",
                                   Layout::at(Anchor::Top, {0.0f, 0.0f}, {720.0f, 130.0f}), pl::kGreen, {}, "heart");
    _goldButton = &pl::AddButton(*_buttonsContainer, kit, "GoldButton",
                                 Layout::at(Anchor::Top, {0.0f, 160.0f}, {720.0f, 130.0f}), pl::kOrange, {}, "coin");

    _nextLevelButton = &panel.emplaceChild<TapToContinueButton>(
        "NextLevelButton", kit, Layout::at(Anchor::Bottom, {0.0f, -60.0f}, {560.0f, 120.0f}), pl::kBlue);
}

void WinPopup::Construct(std::shared_ptr<WinPopupPayload> winPopupPayload,
                         std::shared_ptr<RateUsService> rateUsService) {
    _payload = std::move(winPopupPayload);
    _rateUsService = std::move(rateUsService);
    const WinPopupPayload& payload = *_payload;

    _levelText->setText("Level: " + std::to_string(payload.Level()));
    _scoreText->setText(std::to_string(payload.Score()));
    _levelTimeText->setText("Level Time: " + pl::FormatSeconds(payload.LevelTime()) + " s");
    _levelHpText->setText("Level HP Lost: " + std::to_string(payload.LevelHP()));

    _buttonsContainer->setVisible(!payload.IsTutorial());
    if (payload.IsTutorialCompleted()) {
        _label->setText("Tutorial Completed!");
        _tutorialReward->setVisible(true);
    }

    if (const auto& health = payload.RestoreHealthReward()) {
        _rewardButton->setVisible(true);
        pl::SetFirstText(*_rewardButton, health->Description());
        _subscriptions.add(_rewardButton->OnClick().subscribe([this](Button*) { OnRestoreHealth(); }));
    } else {
        _rewardButton->setVisible(false);
    }

    if (payload.Level() > 4 || _rewardButton->visible()) {
        if (const auto& gold = payload.GoldRewardData())
            pl::SetFirstText(*_goldButton, gold->Description());
        _subscriptions.add(_goldButton->OnClick().subscribe([this](Button*) { OnGold(); }));
    } else {
        _goldButton->setVisible(false);
    }

    _subscriptions.add(_nextLevelButton->OnTapButtonAction().subscribe([this](Button*) { OnNextLevel(); }));
    if (payload.IsTutorial() || payload.IsTutorialCompleted()) {
        _nextLevelButton->Show(0.0f, "Tap to Continue");
    } else {
        _nextLevelButton->Show(2.0f, "No, Thanks!");
    }
}

void WinPopup::OnNextLevel() {
    if (_clicked)
        return;
    _clicked = true;
    std::function<void()> action = _payload->NextLevelAction();
    const bool requested = _rateUsService && _rateUsService->TryShowRateUsPopup(action);
    if (!requested && action)
        action();
    Hide(false).forget();
}

void WinPopup::OnRestoreHealth() {
    if (!_clicked) {
        _clicked = true;
        _nextLevelButton->Stop();
        if (const auto& health = _payload->RestoreHealthReward(); health && health->Action())
            health->Action()();
    }
    Hide(false).forget();
}

void WinPopup::OnGold() {
    if (_clicked)
        return;
    _clicked = true;
    _nextLevelButton->Stop();
    std::function<void()> action;
    if (const auto& gold = _payload->GoldRewardData())
        action = gold->Action();
    const bool requested = _rateUsService && _rateUsService->TryShowRateUsPopup(action);
    if (!requested && action)
        action();
    Hide(false).forget();
}

bool WinPopup::OnBackPressed() { return _nextLevelButton->InnerButton().SimulateClick(); }

} // namespace game
