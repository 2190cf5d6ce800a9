/*
 * Builds three menu buttons from a fixed table and keeps their looks in step with the menu that
 * the navigation service publishes. The constructor makes the nodes and records each button with
 * its menu and two views; Construct comes after it and connects them to the service. A click only
 * sends a request: the looks change when a menu is published, and that also lets the next click
 * through.
 */
#include "game/meta/navigation_bar_controller.h"

#include "engine/ui/widgets.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/meta/main_menu_navigation_service.h"

#include <stdexcept>

namespace game {

namespace {

using engine::ui::Anchor;
using engine::ui::Layout;

constexpr float kBarHeight = 220.0f;
constexpr engine::Vector2 kButtonSize{300.0f, 180.0f};

struct BarEntry {
    MenuType menu;
    const char* caption;
    const char* icon;
    float x;
};

// The x values count from the bar's centre. Buttons 300 wide with centres 340 apart leave gaps of
// 40, and the outer edges, 340 + 150 = 490, stay within half of the 1080 reference width.
constexpr BarEntry kEntries[] = {
    {MenuType::StoreMenu, "STORE", "coin", -340.0f},
    {MenuType::MainMenu, "PLAY", "boat", 0.0f},
    {MenuType::LeaderboardMenu, "RECORDS", "star", 340.0f},
};

} // namespace

NavigationBarController::NavigationBarController(const PopupKit& kit) : UiNode("NavigationBar") {
    setLayout(Layout::band(false, kBarHeight));
    auto& back = emplaceChild<engine::ui::Image>("Back", engine::Color{12, 40, 72, 230});
    back.setLayout(Layout::stretch());
    back.setBlocksPointer(true);
    for (const BarEntry& entry : kEntries) {
        auto& button = emplaceChild<Button>(entry.caption, kit.tweens, kit.buttonSettings);
        button.setLayout(Layout::at(Anchor::Center, {entry.x, 0.0f}, kButtonSize));
        button.SetSoundService(kit.sound);
        // Both looks, the icon and the caption hang under this one node, which the button gets as
        // its scaling target, so they scale together.
        auto& face = button.emplaceChild<engine::ui::UiNode>("Face");
        face.setLayout(Layout::at(Anchor::Center, {}, kButtonSize));
        button.SetScaleOnClick(true, &face);
        auto& enabled = face.emplaceChild<engine::ui::Image>("Enabled", popup_layout::kOrange);
        enabled.setLayout(Layout::stretch());
        enabled.setCornerRadius(40.0f);
        auto& plain = face.emplaceChild<engine::ui::Image>("Default", engine::Color{255, 255, 255, 40});
        plain.setLayout(Layout::stretch());
        plain.setCornerRadius(40.0f);
        popup_layout::AddIcon(face, kit, "Icon", entry.icon, Layout::at(Anchor::Top, {0.0f, 14.0f}, {90.0f, 90.0f}));
        popup_layout::AddText(face, kit, "Caption", Layout::at(Anchor::Bottom, {0.0f, -12.0f}, {280.0f, 56.0f}),
                              entry.caption, 38.0f, engine::Color{255, 255, 255, 255}, true);
        // The record keeps plain pointers to nodes that belong to this bar's tree, so it must not
        // be used after the bar is gone.
        navigationButtons.emplace_back(button, entry.menu, enabled, plain);
    }
}

void NavigationBarController::Construct(std::shared_ptr<MainMenuNavigationService> mainMenuNavigationService) {
    if (!mainMenuNavigationService)
        throw std::invalid_argument("NavigationBarController needs the navigation service");
    _mainMenuNavigationService = std::move(mainMenuNavigationService);
    // Without this, a second Construct would leave the earlier handlers subscribed beside the new
    // ones.
    m_subscriptions.clear();
    m_subscriptions.add(_mainMenuNavigationService->OnMenuChanged().subscribe([this](const MenuType& menuType) {
        _isClicked = false;
        markSelected(menuType);
    }));
    for (const NavigationButton& entry : navigationButtons) {
        const MenuType menu = entry.Menu();
        m_subscriptions.add(entry.ButtonNode().OnClick().subscribe([this, menu](Button* const&) {
            if (_isClicked)
                return;
            // Set before ChangeMenu, because the service may publish the new menu inside that call
            // and the menu handler then clears the flag. Set afterwards, it would stay true and
            // block later clicks.
            _isClicked = true;
            _mainMenuNavigationService->ChangeMenu(menu);
        }));
    }
}

// The "enabled" view means selected, not clickable. When StoreMenu is published, STORE shows its
// enabled view and stops taking clicks, while PLAY and RECORDS show the default view and can be
// clicked.
void NavigationBarController::markSelected(MenuType menuType) {
    for (const NavigationButton& entry : navigationButtons) {
        const bool selected = entry.Menu() == menuType;
        entry.ButtonNode().SetIsEnabledButton(!selected);
        entry.EnabledView().setVisible(selected);
        entry.DefaultView().setVisible(!selected);
    }
}

// The reference points into a vector that is filled only in the constructor, so it holds as long
// as the bar does. A menu without a row in kEntries throws.
const NavigationButton& NavigationBarController::ButtonFor(MenuType menuType) const {
    for (const NavigationButton& entry : navigationButtons)
        if (entry.Menu() == menuType)
            return entry;
    throw std::out_of_range("no navigation button for that menu");
}

} // namespace game
