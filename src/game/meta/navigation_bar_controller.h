#pragma once
// The main menu's navigation bar: one button per menu; the current menu's button is marked and disabled, and one
// click at a time changes the menu.
#include "engine/rx/disposable.h"
#include "engine/ui/ui_node.h"
#include "game/application_management/menu_type.h"
#include "game/core/ui/popups/popup_kit.h"

#include <memory>
#include <vector>

namespace game {

class Button;
class MainMenuNavigationService;

/// One button of the bar: its menu and the two looks (marked, plain).
class NavigationButton {
public:
    NavigationButton(Button& button, MenuType menuType, engine::ui::UiNode& enabledView, engine::ui::UiNode& defaultView)
        : _button(&button), _menuType(menuType), _enabledView(&enabledView), _defaultView(&defaultView) {}

    [[nodiscard]] Button& ButtonNode() const { return *_button; }
    [[nodiscard]] MenuType Menu() const { return _menuType; }
    [[nodiscard]] engine::ui::UiNode& EnabledView() const { return *_enabledView; }
    [[nodiscard]] engine::ui::UiNode& DefaultView() const { return *_defaultView; }

private:
    Button* _button;
    MenuType _menuType;
    engine::ui::UiNode* _enabledView;
    engine::ui::UiNode* _defaultView;
};

class NavigationBarController final : public engine::ui::UiNode {
public:
    /// The bar along the bottom edge: store, main menu and leaderboard buttons.
    explicit NavigationBarController(const PopupKit& kit);

    /// Marks the current menu's button on every published menu; a click changes the menu unless one change is
    /// already under way.
    void Construct(std::shared_ptr<MainMenuNavigationService> mainMenuNavigationService);

    [[nodiscard]] const std::vector<NavigationButton>& NavigationButtons() const { return navigationButtons; }
    /// The button of `menuType` (every menu has one).
    [[nodiscard]] const NavigationButton& ButtonFor(MenuType menuType) const;

private:
    void markSelected(MenuType menuType);

    std::vector<NavigationButton> navigationButtons;
    std::shared_ptr<MainMenuNavigationService> _mainMenuNavigationService;
    bool _isClicked = false;
    engine::rx::CompositeDisposable m_subscriptions;
};

} // namespace game
