#pragma once
// The popup table of the six in-level popups. Each template builds its popup's layout with the PopupKit bound
// in the requester's container (or an ancestor), then hands it the payload bound there and the optional
// services (sound, rate-us) when they are bound; a kit without a sound service clicks through the container's.
#include "game/core/ui_manager/popup_container.h"

#include <memory>

namespace game {

/// Win, lose, pirate, rate-us, pause and no-internet templates, in that order.
[[nodiscard]] std::shared_ptr<PopupContainer> MakeInLevelPopupContainer();

} // namespace game
