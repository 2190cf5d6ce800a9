#pragma once
// WinPopup: the level's results, the optional health and gold offers and the delayed next-level button. The
// next-level and gold buttons first give the rate-us request its chance and run their action when it closes.
#include "engine/rx/disposable.h"
#include "engine/ui/widgets.h"
#include "game/core/ui_manager/base_popup.h"

#include <memory>

namespace game {

class Button;
class RateUsService;
class TapToContinueButton;
class WinPopupPayload;
struct PopupKit;
namespace popup_layout {
class PopupCard;
}

class WinPopup final : public BasePopup {
public:
    /// Builds the layout; the next-level button starts hidden.
    explicit WinPopup(const PopupKit& kit);

    /// Fills the popup from the payload and attaches the button handlers. `rateUsService` may be null (the
    /// actions then run at once).
    void Construct(std::shared_ptr<WinPopupPayload> winPopupPayload, std::shared_ptr<RateUsService> rateUsService);

    [[nodiscard]] engine::ui::Text& LevelText() { return *_levelText; }
    [[nodiscard]] engine::ui::Text& ScoreText() { return *_scoreText; }
    [[nodiscard]] engine::ui::Text& LevelTimeText() { return *_levelTimeText; }
    [[nodiscard]] engine::ui::Text& LevelHpText() { return *_levelHpText; }
    [[nodiscard]] engine::ui::Text& Label() { return *_label; }
    [[nodiscard]] TapToContinueButton& NextLevelButton() { return *_nextLevelButton; }
    /// Esc presses the next-level button once it has appeared.
    bool OnBackPressed() override;
    [[nodiscard]] Button& RewardButton() { return *_rewardButton; }
    [[nodiscard]] Button& GoldButton() { return *_goldButton; }
    [[nodiscard]] engine::ui::UiNode& ButtonsContainer() { return *_buttonsContainer; }
    [[nodiscard]] engine::ui::UiNode& TutorialReward() { return *_tutorialReward; }

private:
    /// Stacks what the card shows now, with no room left for what it does not.
    void arrange();
    void OnNextLevel();
    void OnRestoreHealth();
    void OnGold();

    popup_layout::PopupCard* _card = nullptr;
    engine::ui::Text* _levelText = nullptr;
    engine::ui::Text* _scoreText = nullptr;
    engine::ui::Text* _levelTimeText = nullptr;
    engine::ui::Text* _levelHpText = nullptr;
    engine::ui::Text* _label = nullptr;
    TapToContinueButton* _nextLevelButton = nullptr;
    Button* _rewardButton = nullptr;
    Button* _goldButton = nullptr;
    engine::ui::UiNode* _buttonsContainer = nullptr;
    engine::ui::UiNode* _tutorialReward = nullptr;
    bool _clicked = false;
    std::shared_ptr<WinPopupPayload> _payload;
    std::shared_ptr<RateUsService> _rateUsService;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
