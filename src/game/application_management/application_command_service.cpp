/*
 * Turns each navigation command into a payload for a single state, LoadingScreenPatternState. A
 * command gets a new, initialised pattern from the factory and has the state machine enter that
 * state with it, replacing whatever state was current.
 */
#include "game/application_management/application_command_service.h"

#include "game/application_management/bootstrap_application_pattern.h"
#include "game/application_management/loading_screen_pattern_state.h"
#include "game/application_management/show_main_menu_pattern.h"
#include "game/application_management/start_gameplay_pattern.h"

#include <stdexcept>

namespace game {

ApplicationCommandService::ApplicationCommandService(std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
                                                     std::shared_ptr<ApplicationStateMachine> applicationStateMachine)
    : _applicationStateMachine(std::move(applicationStateMachine)),
      _applicationPatternFactory(std::move(applicationPatternFactory)) {
    if (!_applicationStateMachine || !_applicationPatternFactory)
        throw std::invalid_argument("ApplicationCommandService needs the pattern factory and the state machine");
}

void ApplicationCommandService::StartApplicationEntryPoint() {
    // Held as the base type on purpose: Enter deduces the payload type from its argument and wraps
    // it in std::any, and the loading state looks for exactly shared_ptr<BaseStatePattern>. A
    // pointer to the derived pattern would be turned down there.
    std::shared_ptr<BaseStatePattern> pattern = _applicationPatternFactory->CreatePattern<BootstrapApplicationPattern>();
    _applicationStateMachine->Enter<LoadingScreenPatternState>(std::move(pattern));
}

void ApplicationCommandService::StartLevel(std::shared_ptr<const LevelConfiguration> levelConfiguration) {
    auto gameplay = _applicationPatternFactory->CreatePattern<StartGameplayPattern>();
    // Set while the pointer still has its concrete type; the next line moves it away as a base
    // pointer.
    gameplay->LevelConfig = std::move(levelConfiguration);
    _applicationStateMachine->Enter<LoadingScreenPatternState>(std::shared_ptr<BaseStatePattern>(std::move(gameplay)));
}

void ApplicationCommandService::ShowMainMenu(MenuType /*menuType*/) {
    std::shared_ptr<BaseStatePattern> pattern = _applicationPatternFactory->CreatePattern<ShowMainMenuPattern>();
    _applicationStateMachine->Enter<LoadingScreenPatternState>(std::move(pattern));
}

} // namespace game
