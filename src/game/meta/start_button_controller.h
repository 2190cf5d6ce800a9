#pragma once
// The main menu's start button: "Level N" for the level after the last completed one, and a click starts it.
#include "engine/rx/disposable.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/meta/main_menu_base_controller.h"

#include <memory>

namespace engine::ui {
class Text;
}

namespace game {

class Button;
class GameStatService;
class IApplicationCommandService;
class LevelService;

class StartButtonController final : public MainMenuBaseController {
public:
    StartButtonController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes);
    ~StartButtonController() override;

    using MainMenuBaseController::Construct;
    /// On every published health value: picks the next level again, writes its caption and binds the click to
    /// starting it.
    void Construct(std::shared_ptr<IApplicationCommandService> applicationCommandService,
                   std::shared_ptr<LevelService> levelService, std::shared_ptr<GameStatService> gameStatService);

    [[nodiscard]] engine::ui::Text& LevelToPlay() const { return *_levelToPlay; }
    [[nodiscard]] Button& StartButton() const { return *_startButton; }

private:
    void bindLevel();

    engine::ui::Text* _levelToPlay;
    Button* _startButton;
    std::shared_ptr<IApplicationCommandService> _applicationCommandService;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<GameStatService> _gameStatService;
    engine::rx::ScopedDisposable _disposable;
    engine::rx::ScopedDisposable m_healthSubscription;
};

} // namespace game
