#pragma once
// RateUsPopup: asks the player to rate the game; both answers run their action and close the prompt.
#include "engine/rx/disposable.h"
#include "engine/ui/widgets.h"
#include "game/core/ui_manager/base_popup.h"

#include <memory>

namespace game {

class Button;
class RateUsPopupPayload;
struct PopupKit;

class RateUsPopup final : public BasePopup {
public:
    explicit RateUsPopup(const PopupKit& kit);

    /// Attaches the two answers.
    void Construct(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload);

    [[nodiscard]] Button& RateButton() { return *_rateButton; }
    [[nodiscard]] Button& NoThanksButton() { return *_noThanksButton; }
    /// Esc answers "no thanks".
    bool OnBackPressed() override;

private:
    void Answer(bool accept);

    engine::ui::Text* _titleText = nullptr;
    Button* _rateButton = nullptr;
    Button* _noThanksButton = nullptr;
    bool isClicked = false;
    std::shared_ptr<RateUsPopupPayload> _payload;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
