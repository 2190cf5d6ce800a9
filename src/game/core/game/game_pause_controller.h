#pragma once
// GamePauseController: the game scene's pause button. A press pauses the level, hides the in-level interface
// and opens the pause popup; the popup's continue undoes all three.
#include "engine/rx/disposable.h"
#include "game/core/game/pause_service.h"

#include <functional>
#include <memory>

namespace game {

class Button;
class GamePopupService;
class IGameUIController;

class GamePauseController final : public IPauseTrigger {
public:
    /// Follows the clicks of `pauseButton` (which must outlive the controller) once constructed.
    explicit GamePauseController(Button& pauseButton);
    ~GamePauseController() override;
    GamePauseController(const GamePauseController&) = delete;
    GamePauseController& operator=(const GamePauseController&) = delete;

    /// Gives the services and starts listening to the pause button. `gameUIController` may be null.
    void Construct(std::shared_ptr<GamePopupService> gamePopupService,
                   std::shared_ptr<IGameUIController> gameUIController, std::shared_ptr<PauseService> pauseService);

    /// True from a pause until its continue action has run.
    [[nodiscard]] bool IsClicked() const { return _isClicked; }

private:
    void OnPauseClicked();
    void OnContinue();

    Button& _pauseButton;
    bool _isClicked = false;
    std::shared_ptr<GamePopupService> _gamePopupService;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<PauseService> _pauseService;
    std::function<void()> _continueAction;
    engine::rx::ScopedDisposable _clicks;
};

} // namespace game
