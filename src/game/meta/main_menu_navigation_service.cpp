/*
 * Menu changes take a round trip: ChangeMenu only asks the state machine to enter a state, and the
 * published menu changes once the machine reports that state to the subscription made in
 * initialize. A menu state entered from elsewhere therefore moves the panels too.
 */
#include "game/meta/main_menu_navigation_service.h"

#include "game/application_management/menu_app_states.h"

#include <stdexcept>

namespace game {

MainMenuNavigationService::MainMenuNavigationService(std::shared_ptr<ApplicationStateMachine> applicationStateMachine,
                                                     engine::di::Container& container)
    : _applicationStateMachine(std::move(applicationStateMachine)), _container(container) {
    if (!_applicationStateMachine)
        throw std::invalid_argument("MainMenuNavigationService needs the state machine");
}

void MainMenuNavigationService::initialize() {
    // The property already holds MainMenu at the start, so without the forced notification the
    // first entry into MainMenuState would not reach existing subscribers.
    _disposable.reset(_applicationStateMachine->OnCurrentStateChanged().subscribe(
        [this](const std::shared_ptr<IAppState>& state) {
            // A dynamic_cast of a null pointer yields null, so an empty state, like one that is no
            // menu state, matches no branch and leaves the menu as it was.
            IAppState* current = state.get();
            if (dynamic_cast<MainMenuState*>(current))
                _menuTypeReactive.setValueAndForceNotify(MenuType::MainMenu);
            else if (dynamic_cast<MainMenuStoreState*>(current))
                _menuTypeReactive.setValueAndForceNotify(MenuType::StoreMenu);
            else if (dynamic_cast<MainMenuLeaderboardState*>(current))
                _menuTypeReactive.setValueAndForceNotify(MenuType::LeaderboardMenu);
        }));
}

void MainMenuNavigationService::dispose() {
    _disposable.reset();
}

void MainMenuNavigationService::ChangeMenu(MenuType menuType) {
    engine::di::Container* scene = &_container;
    // A new menu type needs a case here and a matching branch in initialize.
    switch (menuType) {
    case MenuType::MainMenu:
        _applicationStateMachine->Enter<MainMenuState>(scene);
        break;
    case MenuType::StoreMenu:
        _applicationStateMachine->Enter<MainMenuStoreState>(scene);
        break;
    case MenuType::LeaderboardMenu:
        _applicationStateMachine->Enter<MainMenuLeaderboardState>(scene);
        break;
    }
}

} // namespace game
