#pragma once
// The in-level popup requests of the result systems, the rate-us service and the connection watch; the game
// scene's popup service implements it.
#include "game/core/ecs/systems/i_no_internet_popup_service.h"

#include <memory>

namespace game {

class LosePopupPayload;
class PiratePopupPayload;
class RateUsPopupPayload;
class WinPopupPayload;

/// Opens the in-level popups with their payloads. Every request returns at once; the popup opens later, on the
/// main thread, and runs the payload's actions when the player answers. Also serves as the no-internet popup
/// request of the connection watch.
class IGamePopupService : public INoInternetPopupService {
public:
    /// The win popup.
    virtual void ShowWinPopup(std::shared_ptr<WinPopupPayload> winPopupPayload) = 0;
    /// The lose popup.
    virtual void ShowLosePopup(std::shared_ptr<LosePopupPayload> losePopupPayload) = 0;
    /// The pirate boarding popup.
    virtual void ShowPiratePopup(std::shared_ptr<PiratePopupPayload> piratePayload) = 0;
    /// The request to rate the game.
    virtual void ShowRateUs(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload) = 0;
};

} // namespace game
