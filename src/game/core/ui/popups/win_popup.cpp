/*
 * Presents a finished level's results and lets the player take a health offer, take a gold offer
 * or move on. The constructor builds every row once, and Construct fills in the texts, decides
 * which offers are shown, subscribes the clicks and restacks the card. The three click handlers
 * share one flag, so only the first choice runs an action. Moving on and taking gold pass their
 * action through the rate-us service first, while the health offer runs its action directly.
 */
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
    _card = &pl::AddCard(*this, 920.0f);
    engine::ui::Image& panel = _card->Panel();
    // The text rows and containers share the width of 860 and differ only in height.
    const auto row = [](float height) { return Layout::at(Anchor::Top, {}, {860.0f, height}); };
    auto& star = pl::AddIcon(panel, kit, "Star", "star", Layout::at(Anchor::Top, {}, {160.0f, 160.0f}));
    _label = &pl::AddText(panel, kit, "Label", row(100.0f), "Level Complete!", 80.0f, pl::kTitleColor, true);
    _levelText = &pl::AddText(panel, kit, "LevelText", row(70.0f), {}, pl::kBodyTextSize);
    auto& scoreRow = panel.emplaceChild<engine::ui::UiNode>("ScoreRow");
    scoreRow.setLayout(row(90.0f));
    pl::AddIcon(scoreRow, kit, "Coin", "coin", Layout::at(Anchor::Center, {-70.0f, 0.0f}, {90.0f, 90.0f}));
    _scoreText = &pl::AddText(scoreRow, kit, "ScoreText", Layout::at(Anchor::Center, {60.0f, 0.0f}, {300.0f, 90.0f}),
                              {}, 72.0f, pl::kOrange, true);
    _levelTimeText = &pl::AddText(panel, kit, "LevelTimeText", row(66.0f), {}, pl::kBodyTextSize);
    _levelHpText = &pl::AddText(panel, kit, "LevelHpText", row(66.0f), {}, pl::kBodyTextSize);

    _tutorialReward = &panel.emplaceChild<engine::ui::UiNode>("TutorialReward");
    _tutorialReward->setLayout(row(120.0f));
    pl::AddIcon(*_tutorialReward, kit, "Heart", "heart", Layout::at(Anchor::Left, {60.0f, 0.0f}, {100.0f, 100.0f}));
    pl::AddText(*_tutorialReward, kit, "Text", Layout::stretch(180.0f, 0.0f, 20.0f, 0.0f), "Full health for free!",
                pl::kBodyTextSize, pl::kGreen);
    // Hidden by default; Construct reveals it when the payload reports the tutorial as completed.
    _tutorialReward->setVisible(false);

    // Both offers play a video before they pay out.
    _buttonsContainer = &panel.emplaceChild<engine::ui::UiNode>("ButtonsContainer");
    // The height starts at zero because the offers are stacked into the container later, by
    // arrange.
    _buttonsContainer->setLayout(row(0.0f));
    const Layout offer = Layout::at(Anchor::Top, {}, {720.0f, 130.0f});
    _rewardButton =
        &pl::AddButton(*_buttonsContainer, kit, "RewardButton", offer, pl::kGreen, {}, "heart", pl::kVideoBadge);
    _goldButton =
        &pl::AddButton(*_buttonsContainer, kit, "GoldButton", offer, pl::kOrange, {}, "coin", pl::kVideoBadge);

    _nextLevelButton = &panel.emplaceChild<TapToContinueButton>(
        "NextLevelButton", kit, Layout::at(Anchor::Top, {}, {560.0f, 130.0f}), pl::kBlue);
    _card->SetRows({{&star},
                    {_label, 20.0f},
                    {_levelText, 10.0f},
                    {&scoreRow, 20.0f},
                    {_levelTimeText, 20.0f},
                    {_levelHpText, 8.0f},
                    {_tutorialReward, 30.0f},
                    {_buttonsContainer, 40.0f},
                    {_nextLevelButton, 50.0f, true}});
    arrange();
}

// The offers are stacked inside their container before the card is arranged, so the card lays out
// its rows with the container already settled. Call this again after changing the visibility of a
// row or an offer.
void WinPopup::arrange() {
    pl::StackInto(*_buttonsContainer, {{_rewardButton}, {_goldButton, 30.0f}});
    _card->Arrange();
}

// The payload must not be null, since it is dereferenced at once and again by the click handlers.
// Those handlers are subscribed only here, so they cannot run before the payload is set.
void WinPopup::Construct(std::shared_ptr<WinPopupPayload> winPopupPayload,
                         std::shared_ptr<RateUsService> rateUsService) {
    _payload = std::move(winPopupPayload);
    _rateUsService = std::move(rateUsService);
    const WinPopupPayload& payload = *_payload;

    _levelText->setText("Level: " + std::to_string(payload.Level()));
    _scoreText->setText(std::to_string(payload.Score()));
    _levelTimeText->setText("Level Time: " + pl::FormatSeconds(payload.LevelTime()) + " s");
    _levelHpText->setText("Level HP Lost: " + std::to_string(payload.LevelHP()));

    // Hiding the container takes both offers off the screen during the tutorial, whatever the
    // branches below decide for each button.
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

    // Gold is offered above level 4, or at any level next to a health offer. Level 3 without a
    // health reward hides it, level 3 with one shows both, and level 5 shows gold either way. The
    // test reads the visibility set just above, so it has to follow the health branch.
    if (payload.Level() > 4 || _rewardButton->visible()) {
        if (const auto& gold = payload.GoldRewardData())
            pl::SetFirstText(*_goldButton, gold->Description());
        _subscriptions.add(_goldButton->OnClick().subscribe([this](Button*) { OnGold(); }));
    } else {
        _goldButton->setVisible(false);
    }

    _subscriptions.add(_nextLevelButton->OnTapButtonAction().subscribe([this](Button*) { OnNextLevel(); }));
    // Runs after the visibility choices above, so hidden offers and a hidden tutorial row leave no
    // gap.
    arrange();
    // In the tutorial cases the button starts to fade in without a wait. Otherwise it is held back
    // for two seconds, and its title reads as declining the offers.
    if (payload.IsTutorial() || payload.IsTutorialCompleted()) {
        _nextLevelButton->Show(0.0f, "Tap to Continue");
    } else {
        _nextLevelButton->Show(2.0f, "No, Thanks!");
    }
}

void WinPopup::OnNextLevel() {
    if (_clicked)
        return;
    // Set before any action runs, so a click arriving during the action or while the popup hides
    // is ignored by all three handlers.
    _clicked = true;
    std::function<void()> action = _payload->NextLevelAction();
    // A true result means the service has taken over the action and runs it when its prompt
    // closes. Running it here too would advance the level twice, so the direct call is left for a
    // refusal or a null service.
    const bool requested = _rateUsService && _rateUsService->TryShowRateUsPopup(action);
    if (!requested && action)
        action();
    Hide(false).forget();
}

void WinPopup::OnRestoreHealth() {
    if (!_clicked) {
        _clicked = true;
        // Keeps a next-level button that is still waiting out its delay from appearing while the
        // popup closes.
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
    // Without gold data the action stays empty: the service is still asked, nothing is run here
    // and the popup closes.
    if (const auto& gold = _payload->GoldRewardData())
        action = gold->Action();
    const bool requested = _rateUsService && _rateUsService->TryShowRateUsPopup(action);
    if (!requested && action)
        action();
    Hide(false).forget();
}

// Uses the inner button's click, so Esc follows the same path through OnNextLevel as a tap.
bool WinPopup::OnBackPressed() { return _nextLevelButton->InnerButton().SimulateClick(); }

} // namespace game
