#pragma once
// LosePopup: the broken boat's offers (health for an advertisement, health for gold, the free tutorial repair)
// and the delayed restart button.
#include "engine/rx/disposable.h"
#include "engine/ui/widgets.h"
#include "game/core/ui_manager/base_popup.h"

#include <functional>
#include <memory>

namespace game {

class Button;
class LosePopupPayload;
class TapToContinueButton;
struct PopupKit;
namespace popup_layout {
class PopupCard;
}

class LosePopup final : public BasePopup {
public:
    explicit LosePopup(const PopupKit& kit);

    /// Fills the popup from the payload and attaches the button handlers.
    void Construct(std::shared_ptr<LosePopupPayload> losePopupPayload);

    [[nodiscard]] engine::ui::Text& LevelText() { return *_levelText; }
    [[nodiscard]] Button& GoldHpRestoreButton() { return *_goldHpResotreButton; }
    [[nodiscard]] Button& RewardButton() { return *_rewardButton; }
    [[nodiscard]] Button& TutorialButton() { return *_tutorialButton; }
    [[nodiscard]] TapToContinueButton& ContinueButton() { return *_tapToContinueButton; }
    /// Esc presses the continue button once it has appeared.
    bool OnBackPressed() override;
    [[nodiscard]] engine::ui::UiNode& DefaultMode() { return *_defaultMode; }
    [[nodiscard]] engine::ui::UiNode& TutorialMode() { return *_tutorialMode; }

private:
    /// Stacks what the card shows now, with no room left for what it does not.
    void arrange();
    /// Runs `body` on the first handled press only; hides the popup on every press.
    void Press(bool stopContinue, const std::function<void()>& body);

    popup_layout::PopupCard* _card = nullptr;
    engine::ui::Text* _levelText = nullptr;
    Button* _goldHpResotreButton = nullptr;
    Button* _rewardButton = nullptr;
    Button* _tutorialButton = nullptr;
    TapToContinueButton* _tapToContinueButton = nullptr;
    engine::ui::UiNode* _defaultMode = nullptr;
    engine::ui::UiNode* _tutorialMode = nullptr;
    bool _clicked = false;
    std::shared_ptr<LosePopupPayload> _payload;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
