#pragma once
// The game's popups by kind: the key of a popup template and of a popup request.
#include <cstdint>

namespace game {

enum class PopupType : std::int32_t {
    NONE = 0,
    REWARD_INBOX = 10,
    WIN_POPUP = 100,
    LOSE_POPUP = 101,
    PIRATE_POPUP = 102,
    RATE_US = 200,
    PAUSE_POPUP = 201,
    NO_INTERNET_CONNECTION = 202,
};

/// The member's name ("WIN_POPUP"); the decimal value for a value that names no member.
[[nodiscard]] const char* ToString(PopupType type);

} // namespace game
