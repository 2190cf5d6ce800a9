#pragma once
// The main menu's screens.
#include <cstdint>

namespace game {

enum class MenuType : std::int32_t {
    MainMenu = 100,
    StoreMenu = 110,
    LeaderboardMenu = 120,
};

} // namespace game
