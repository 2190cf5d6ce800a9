#pragma once
// Looking at a running level (its number, the boat) and answering its popups as a player does: wait until the
// button has come up, then tap the middle of it on the screen, through the host's input.
#include "game/core/configuration/level_configuration.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/tap_to_continue_button.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/game_host.h"
#include "game/host/popup_layer.h"

namespace game_test {

/// The number of the level being played, 0 before the first one is set up.
inline int levelNumber(game::GameHost& host) {
    game::GameEntity* level = host.levelEntity();
    return level && level->hasLevelConfiguration() && level->levelConfiguration().Value
               ? level->levelConfiguration().Value->level
               : 0;
}

/// The player's boat, or null before it is there.
inline game::ElementEntity* boatOf(game::GameHost& host) {
    return host.contexts().element->getGroup(game::ElementMatcher::PlayerMarker()).getSingleEntity();
}

/// The popup of `type` while it is showing, else null.
template <class PopupT> PopupT* showingPopup(game::GameHost& host, game::PopupType type) {
    return dynamic_cast<PopupT*>(host.popupLayer().popups().GetShowedPopupByType(type));
}

/// Taps `button` once it is shown and takes taps; false while it is not there yet.
inline bool tapWhenReady(game::GameHost& host, game::Button& button) {
    if (!button.visibleInHierarchy() || !button.blocksPointer())
        return false;
    host.popupLayer().canvas().updateLayout();
    host.tapScreen(button.rect().center());
    return true;
}

inline bool tapWhenReady(game::GameHost& host, game::TapToContinueButton& button) {
    return button.visibleInHierarchy() && button.Interactable() && tapWhenReady(host, button.InnerButton());
}

} // namespace game_test
