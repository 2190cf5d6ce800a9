/*
 * A panel listens to the navigation's menu, checks each published value against its own list, and
 * calls Show or Hide only when the answer differs from its shown flag.
 */
#include "game/meta/main_menu_base_controller.h"

#include "game/meta/main_menu_navigation_service.h"

#include <algorithm>

namespace game {

MainMenuBaseController::MainMenuBaseController(std::string name, std::vector<MenuType> availableMenuTypes)
    : UiNode(std::move(name)), _availableMenuTypes(std::move(availableMenuTypes)) {}

void MainMenuBaseController::Construct(const std::shared_ptr<MainMenuNavigationService>& navigationService) {
    // The current menu arrives during the subscribe call, so a listed panel is already shown when
    // Construct returns.
    m_menuSubscription.reset(
        navigationService->OnMenuChanged().subscribe([this](const MenuType& menuType) { onMenuChanged(menuType); }));
}

void MainMenuBaseController::onMenuChanged(MenuType menuType) {
    const bool listed =
        std::find(_availableMenuTypes.begin(), _availableMenuTypes.end(), menuType) != _availableMenuTypes.end();
    if (listed && !_isShowed)
        Show();
    else if (!listed && _isShowed)
        Hide();
}

// An override must call this version: the flag is private, and while it stays false each further
// listed menu calls Show again.
void MainMenuBaseController::Show() {
    setVisible(true);
    _isShowed = true;
}

void MainMenuBaseController::Hide() {
    setVisible(false);
    _isShowed = false;
}

} // namespace game
