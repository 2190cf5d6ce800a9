/*
 * Shows the next level's number and starts that level on a click. Construct stores the services
 * and listens to health changes; each published value runs bindLevel, which looks up the level
 * again and replaces the click handler. Until the first value arrives the caption is empty and a
 * click starts nothing.
 */
#include "game/meta/start_button_controller.h"

#include "engine/ui/widgets.h"
#include "game/application_management/i_application_command_service.h"
#include "game/core/configuration/level_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_layout.h"

#include <stdexcept>

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;

StartButtonController::StartButtonController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes)
    : MainMenuBaseController("StartButton", std::move(availableMenuTypes)) {
    _levelToPlay = &popup_layout::AddText(*this, kit, "LevelToPlay", Layout::at(Anchor::Top, {}, {640.0f, 110.0f}), "",
                                          84.0f, engine::Color{255, 255, 255, 255}, true);
    _startButton = &popup_layout::AddButton(*this, kit, "Play", Layout::at(Anchor::Bottom, {}, {520.0f, 170.0f}),
                                            popup_layout::kGreen, "PLAY");
}

// The click and health subscriptions end with the button, so the saved progress never calls into a menu
// that is gone.
StartButtonController::~StartButtonController() = default;

void StartButtonController::Construct(std::shared_ptr<IApplicationCommandService> applicationCommandService,
                                      std::shared_ptr<LevelService> levelService,
                                      std::shared_ptr<GameStatService> gameStatService) {
    // All three are checked before the first is stored, so a refused call leaves the earlier
    // services and subscription in place.
    if (!applicationCommandService || !levelService || !gameStatService)
        throw std::invalid_argument("StartButtonController is missing a collaborator");
    _applicationCommandService = std::move(applicationCommandService);
    _levelService = std::move(levelService);
    _gameStatService = std::move(gameStatService);
    // Subscribed last, since bindLevel uses the stored services and a value may already arrive
    // during subscribe. The health number itself is ignored; it only signals a refresh.
    m_healthSubscription.reset(_gameStatService->OnHealthChanged().subscribe([this](const int&) { bindLevel(); }));
}

void StartButtonController::bindLevel() {
    // The old click handler goes first, so if the lookup throws, a click cannot start the level
    // chosen earlier.
    _disposable.reset();
    std::shared_ptr<const LevelConfiguration> level =
        _levelService->GetLevelAfter(_gameStatService->CompletedLevel());
    _levelToPlay->setText("Level " + std::to_string(level->level));
    // The handler holds the same configuration that the caption was written from, so "Level 8"
    // starts the level numbered 8 even if the completed level changes before the next refresh.
    _disposable.reset(_startButton->OnClick().subscribe(
        [this, level](Button* const&) { _applicationCommandService->StartLevel(level); }));
}

} // namespace game
