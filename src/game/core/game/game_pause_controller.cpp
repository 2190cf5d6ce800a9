/*
 * Lets one click start one pause. Construct subscribes to the button, the click handler opens the
 * popup with a stored continue action, and that action ends the pause. The _isClicked flag links
 * the two handlers: it blocks further clicks until the continue action clears it.
 */
#include "game/core/game/game_pause_controller.h"

#include "game/core/game/game_popup_service.h"
#include "game/core/game/pause_popup_payload.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/i_game_ui_controller.h"

#include <stdexcept>

namespace game {

GamePauseController::GamePauseController(Button& pauseButton) : _pauseButton(pauseButton) {
    // Captures `this`, so the action handed to the popup may run only while the controller exists.
    _continueAction = [this] { OnContinue(); };
}

GamePauseController::~GamePauseController() = default;

void GamePauseController::Construct(std::shared_ptr<GamePopupService> gamePopupService,
                                    std::shared_ptr<IGameUIController> gameUIController,
                                    std::shared_ptr<PauseService> pauseService) {
    // Checked before any member is assigned, so a throw leaves the controller as it was.
    if (!gamePopupService || !pauseService)
        throw std::invalid_argument("GamePauseController needs the popup and pause services");
    _gamePopupService = std::move(gamePopupService);
    _gameUIController = std::move(gameUIController);
    _pauseService = std::move(pauseService);
    // Subscribed last, so that a click finds the services already in place.
    _clicks.reset(_pauseButton.OnClick().subscribe([this](Button*) { OnPauseClicked(); }));
}

void GamePauseController::OnPauseClicked() {
    if (!_isClicked) {
        if (_gameUIController)
            _gameUIController->SetActive(false);
        // The controller passes itself as the trigger; OnContinue must resume with the same
        // pointer.
        _pauseService->PauseGame(this);
        auto payload = std::make_shared<PausePopupPayload>();
        payload->SetContinueAction(_continueAction);
        _gamePopupService->ShowPausePopup(std::move(payload));
    }
    _isClicked = true;
}

void GamePauseController::OnContinue() {
    _pauseService->ResumeGame(this);
    _isClicked = false;
    if (_gameUIController)
        _gameUIController->SetActive(true);
}

} // namespace game
