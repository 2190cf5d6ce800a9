/*
 * Builds the main-menu screen in two steps. The constructor creates the scenery, readouts, panels
 * and navigation bar under the canvas root and keeps plain pointers to those it needs later.
 * Construct then resolves services from the scene's container and hands them out, so they must be
 * bound by then. After that the panels follow the navigation service themselves, and no switching
 * is done here.
 */
#include "game/meta/main_menu_ui.h"

#include "engine/di/container.h"
#include "engine/ui/widgets.h"
#include "game/application_management/i_application_command_service.h"
#include "game/core/configuration/level_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/meta/health_regeneration_service.h"
#include "game/meta/main_menu_leaderboard_controller.h"
#include "game/meta/main_menu_navigation_service.h"
#include "game/meta/main_menu_readouts.h"
#include "game/meta/main_menu_store_controller.h"
#include "game/meta/navigation_bar_controller.h"
#include "game/meta/start_button_controller.h"

namespace game {

namespace {

using engine::ui::Anchor;
using engine::ui::Layout;

// A new menu type has to be added here too, or the gold and health readouts are hidden while it is
// open.
constexpr MenuType kAllMenus[] = {MenuType::MainMenu, MenuType::StoreMenu, MenuType::LeaderboardMenu};

} // namespace

MainMenuUI::MainMenuUI(const PopupKit& kit, const BoosterContainer& boosters, const GameStatService& gameStatService)
    : m_canvas(kReferenceResolution, 0.5f) {
    engine::ui::UiNode& root = m_canvas.root();
    // The harbour behind the menu: sky, water and the boat waiting for its next trip.
    auto& sky = root.emplaceChild<engine::ui::Image>("Sky", engine::Color{120, 190, 235, 255});
    sky.setLayout(Layout::stretch());
    auto& water = root.emplaceChild<engine::ui::Image>("Water", engine::Color{24, 96, 156, 255});
    // The top inset of 720 leaves the sky visible above; the water is added after the sky and
    // covers its lower part.
    water.setLayout(Layout::stretch(0.0f, 720.0f, 0.0f, 0.0f));
    popup_layout::AddIcon(root, kit, "Boat", "boat", Layout::at(Anchor::Center, {0.0f, -180.0f}, {420.0f, 420.0f}),
                          popup_layout::kOrange);
    popup_layout::AddText(root, kit, "Title", Layout::at(Anchor::Top, {0.0f, 220.0f}, {1000.0f, 130.0f}),
                          "BOAT RESCUE", 110.0f, engine::Color{255, 255, 255, 255}, true);

    // Listed for all three menus, the readouts stay shown when the player moves from one to
    // another.
    const std::vector<MenuType> everywhere(std::begin(kAllMenus), std::end(kAllMenus));
    m_gold = &root.emplaceChild<MainMenuGoldController>(kit, everywhere);
    m_gold->setLayout(Layout::at(Anchor::TopLeft, {40.0f, 50.0f}, {320.0f, 110.0f}));
    m_health = &root.emplaceChild<MainMenuHealthController>(kit, everywhere);
    m_health->setLayout(Layout::at(Anchor::TopRight, {-40.0f, 50.0f}, {420.0f, 110.0f}));

    // The start, store and leaderboard panels are listed for one menu each, with no menu shared,
    // so a menu change swaps one for another.
    m_start = &root.emplaceChild<StartButtonController>(kit, std::vector<MenuType>{MenuType::MainMenu});
    m_start->setLayout(Layout::at(Anchor::Center, {0.0f, 330.0f}, {640.0f, 300.0f}));
    m_store = &root.emplaceChild<MainMenuStoreController>(kit, std::vector<MenuType>{MenuType::StoreMenu}, boosters);
    m_leaderboard = &root.emplaceChild<MainMenuLeaderboardController>(
        kit, std::vector<MenuType>{MenuType::LeaderboardMenu}, gameStatService);
    m_bar = &root.emplaceChild<NavigationBarController>(kit);
    // Raises the bar above its siblings, which are given no order of their own here.
    m_bar->setZOrder(10);
}

MainMenuUI::~MainMenuUI() = default;

void MainMenuUI::Construct(engine::di::Container& scene) {
    auto navigation = scene.resolve<MainMenuNavigationService>();
    auto stats = scene.resolve<GameStatService>();
    // The list type is spelled out because the five pointers have different types and none could
    // be deduced. Through the base pointer the call reaches the base Construct, although the
    // readouts have overloads of the same name. The navigation delivers its current menu at once,
    // so the panels listed for it are shown in this loop, before they get their services below.
    for (MainMenuBaseController* panel : std::initializer_list<MainMenuBaseController*>{
             m_gold, m_health, m_start, m_store, m_leaderboard})
        panel->Construct(navigation);
    m_gold->Construct(stats);
    // The readout takes the service as an IHealthRegenerationTimer, so it can follow the countdown
    // but not change the regeneration.
    m_health->Construct(stats, scene.resolve<HealthRegenerationService>());
    m_start->Construct(scene.resolve<IApplicationCommandService>(), scene.resolve<LevelService>(), stats);
    m_bar->Construct(navigation);
}

} // namespace game
