#pragma once
// The main menu's leaderboard panel: the player's own records from the saved progress.
#include "game/core/ui/popups/popup_kit.h"
#include "game/meta/main_menu_base_controller.h"

namespace game {

class GameStatService;

class MainMenuLeaderboardController final : public MainMenuBaseController {
public:
    /// The records as saved when the panel is built (the menu scene is built anew each time it opens).
    MainMenuLeaderboardController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes,
                                  const GameStatService& gameStatService);
};

} // namespace game
