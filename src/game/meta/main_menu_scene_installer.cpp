/*
 * Works in two stages. InstallBindings registers the scene's services and an installer that
 * already has its state machine; later, initialize waits for a reported state and enters the main
 * menu with the scene's container as payload. Construct must come before initialize, which uses
 * the stored state machine unchecked.
 */
#include "game/meta/main_menu_scene_installer.h"

#include "game/application_management/application_state_machine.h"
#include "game/application_management/menu_app_states.h"
#include "game/core/game/game_popup_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/util/observable_extensions.h"
#include "game/meta/health_regeneration_service.h"
#include "game/meta/main_menu_hp_restorer.h"
#include "game/meta/main_menu_navigation_service.h"

#include <stdexcept>

namespace game {

void MainMenuSceneInstaller::InstallBindings(engine::di::Container& scene) {
    GamePopupService::InstallSceneBinding(scene);
    // Created with the scene: it applies regenerated health for as long as the menu is open.
    scene.bind<MainMenuHpRestorer>()
        .fromFactory([](engine::di::Container& c) {
            return std::make_shared<MainMenuHpRestorer>(c.resolve<HealthRegenerationService>(),
                                                        c.resolve<GameStatService>(), c.resolve<BoatConfiguration>());
        })
        .asSingle()
        .nonLazy();
    scene.bind<MainMenuNavigationService>()
        .fromFactory([](engine::di::Container& c) {
            // The service keeps a reference to this container and passes its address on to the
            // menu states.
            return std::make_shared<MainMenuNavigationService>(c.resolve<ApplicationStateMachine>(), c);
        })
        .asSingle();
    auto installer = std::make_shared<MainMenuSceneInstaller>(scene);
    // Resolved right here and not in a factory, so the state machine must already be available
    // when the bindings are installed.
    installer->Construct(scene.resolve<ApplicationStateMachine>());
    scene.bind<MainMenuSceneInstaller>().fromInstance(std::move(installer));
}

void MainMenuSceneInstaller::Construct(std::shared_ptr<ApplicationStateMachine> applicationStateMachine) {
    // Failing here keeps a null pointer from being dereferenced later in initialize.
    if (!applicationStateMachine)
        throw std::invalid_argument("MainMenuSceneInstaller needs the state machine");
    _applicationStateMachine = std::move(applicationStateMachine);
}

void MainMenuSceneInstaller::initialize() {
    _subscribeOnce.reset(ObservableExtensions::SubscribeOnce<std::shared_ptr<IAppState>>(
        _applicationStateMachine->OnCurrentStateChanged(), [this](const std::shared_ptr<IAppState>&) {
            if (_isInitialized)
                return;
            // Set before Enter, which changes the very state being observed: a nested notification
            // then finds the flag set and returns. It also makes a repeated initialize enter
            // nothing.
            _isInitialized = true;
            _applicationStateMachine->Enter<MainMenuState>(&m_scene);
        }));
}

void MainMenuSceneInstaller::dispose() {
    // If no state has been reported yet, this also cancels the pending entry into the menu.
    _subscribeOnce.reset();
}

} // namespace game
