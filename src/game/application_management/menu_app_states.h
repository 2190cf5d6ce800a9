#pragma once
// The main menu's states: entering one reports which menu is shown.
#include "engine/di/container.h"
#include "game/application_management/i_app_state.h"
#include "game/application_management/menu_type.h"
#include "game/core/game/game_analytic_service.h"

#include <memory>

namespace game {

/// Sends "show_menu" for its menu on every entry (when analytics are there); ignores the payload; leaving does
/// nothing.
template <MenuType Menu> class MenuAppState : public IAppState {
public:
    using Inject = engine::di::Inject<engine::di::Optional<GameAnalyticService>>;

    explicit MenuAppState(std::shared_ptr<GameAnalyticService> gameAnalyticService)
        : _gameAnalyticService(std::move(gameAnalyticService)) {}

    void Enter(std::any /*applicationPayload*/) override {
        if (_gameAnalyticService)
            _gameAnalyticService->SendShowMenuEvent(Menu);
    }
    void Exit() override {}

private:
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
};

class MainMenuState final : public MenuAppState<MenuType::MainMenu> {
    using MenuAppState::MenuAppState;
};
class MainMenuStoreState final : public MenuAppState<MenuType::StoreMenu> {
    using MenuAppState::MenuAppState;
};
class MainMenuLeaderboardState final : public MenuAppState<MenuType::LeaderboardMenu> {
    using MenuAppState::MenuAppState;
};

} // namespace game
