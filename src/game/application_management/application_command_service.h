#pragma once
// Builds the pattern of each command and enters the loading state with it; never waits for the pattern.
#include "game/application_management/application_pattern_factory.h"
#include "game/application_management/application_state_machine.h"
#include "game/application_management/i_application_command_service.h"

#include <memory>

namespace game {

class ApplicationCommandService final : public IApplicationCommandService {
public:
    ApplicationCommandService(std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
                              std::shared_ptr<ApplicationStateMachine> applicationStateMachine);

    void StartApplicationEntryPoint() override;
    void StartLevel(std::shared_ptr<const LevelConfiguration> levelConfiguration) override;
    void ShowMainMenu(MenuType menuType) override;

private:
    std::shared_ptr<ApplicationStateMachine> _applicationStateMachine;
    std::shared_ptr<ApplicationPatternFactory> _applicationPatternFactory;
};

} // namespace game
