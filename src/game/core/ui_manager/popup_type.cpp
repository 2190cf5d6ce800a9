/*
 * Turns a popup type into text for logs and errors. The results are string literals, so callers
 * never free them. The switch has no default, which lets compilers warn about a member without a
 * case.
 */
#include "game/core/ui_manager/popup_type.h"

namespace game {

const char* ToString(PopupType type) {
    switch (type) {
    case PopupType::NONE:
        return "NONE";
    case PopupType::REWARD_INBOX:
        return "REWARD_INBOX";
    case PopupType::WIN_POPUP:
        return "WIN_POPUP";
    case PopupType::LOSE_POPUP:
        return "LOSE_POPUP";
    case PopupType::PIRATE_POPUP:
        return "PIRATE_POPUP";
    case PopupType::RATE_US:
        return "RATE_US";
    case PopupType::PAUSE_POPUP:
        return "PAUSE_POPUP";
    case PopupType::NO_INTERNET_CONNECTION:
        return "NO_INTERNET_CONNECTION";
    }
    return "UNKNOWN";
}

} // namespace game
