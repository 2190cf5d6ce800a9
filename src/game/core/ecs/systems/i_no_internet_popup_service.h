#pragma once
// The one popup request the connection watch makes; the game scene's popup service implements it.
#include "game/core/ecs/systems/no_internet_connection_payload.h"

#include <memory>

namespace game {

/// Opens the no-internet popup.
class INoInternetPopupService {
public:
    virtual ~INoInternetPopupService() = default;
    /// Asks for the no-internet popup with `payload` (asynchronous: the popup opens later, on the main thread).
    virtual void ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload> payload) = 0;
};

} // namespace game
