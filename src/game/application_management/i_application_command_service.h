#pragma once
// Every change of screen is a command here: start the application, start a level, show the main menu.
#include "game/application_management/menu_type.h"
#include "game/core/configuration/level_configuration.h"

#include <memory>

namespace game {

class IApplicationCommandService {
public:
    virtual ~IApplicationCommandService() = default;
    /// Start-up: the bootstrap pattern in the loading state.
    virtual void StartApplicationEntryPoint() = 0;
    /// Loads the game scene and starts `levelConfiguration` in it.
    virtual void StartLevel(std::shared_ptr<const LevelConfiguration> levelConfiguration) = 0;
    /// Loads the main-menu scene; it always opens on the main menu, whatever `menuType` says.
    virtual void ShowMainMenu(MenuType menuType) = 0;
};

} // namespace game
