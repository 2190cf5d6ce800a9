#pragma once
// The main menu's store panel: the boosters the game offers, each with its icon and price in gold.
#include "game/core/boosters/booster_container.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/meta/main_menu_base_controller.h"

namespace game {

class MainMenuStoreController final : public MainMenuBaseController {
public:
    /// One row per booster of `boosters`, in type order.
    MainMenuStoreController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes,
                            const BoosterContainer& boosters);
};

} // namespace game
