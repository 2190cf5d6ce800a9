#pragma once
// Base of the main menu's panels: a panel is shown for the menus it is listed for and hidden for the others.
#include "engine/rx/disposable.h"
#include "engine/ui/ui_node.h"
#include "game/application_management/menu_type.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class MainMenuNavigationService;

class MainMenuBaseController : public engine::ui::UiNode {
public:
    MainMenuBaseController(std::string name, std::vector<MenuType> availableMenuTypes);

    /// Follows the navigation's menu for the panel's lifetime.
    void Construct(const std::shared_ptr<MainMenuNavigationService>& navigationService);
    virtual void Show();
    virtual void Hide();

    [[nodiscard]] bool IsShowed() const { return _isShowed; }
    [[nodiscard]] const std::vector<MenuType>& AvailableMenuTypes() const { return _availableMenuTypes; }

private:
    void onMenuChanged(MenuType menuType);

    std::vector<MenuType> _availableMenuTypes;
    // Starts false whatever the panel's visibility: a panel is hidden by this logic only once it was shown by it.
    bool _isShowed = false;
    engine::rx::ScopedDisposable m_menuSubscription;
};

} // namespace game
