#pragma once
// PiratePopup: pirates boarded the boat; pay the gold they ask for, or restart the level.
#include "engine/rx/disposable.h"
#include "game/core/ui_manager/base_popup.h"

#include <memory>

namespace game {

class Button;
class ISoundService;
class PiratePopupPayload;
struct PopupKit;
namespace popup_layout {
class PopupCard;
}

class PiratePopup final : public BasePopup {
public:
    explicit PiratePopup(const PopupKit& kit);

    /// Plays the pirate sound (when `soundService` is given), then attaches the handlers.
    void Construct(std::shared_ptr<PiratePopupPayload> piratePopupPayload, std::shared_ptr<ISoundService> soundService);

    [[nodiscard]] Button& PayButton() { return *_payButton; }
    [[nodiscard]] Button& RewardButton() { return *_rewardButton; }

private:
    popup_layout::PopupCard* _card = nullptr;
    Button* _payButton = nullptr;
    Button* _rewardButton = nullptr;
    bool _clicked = false;
    std::shared_ptr<PiratePopupPayload> _payload;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
