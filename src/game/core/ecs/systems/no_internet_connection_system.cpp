/*
 * Polls the connection on each tick and, while it is missing, hands the popup service a record of
 * callbacks. The poll itself neither pauses nor hides anything; that happens when the popup runs
 * those callbacks. Construct must come before the first tick, as the poll goes straight to the
 * connection service.
 */
#include "game/core/ecs/systems/no_internet_connection_system.h"

#include "game/core/game/internet_connection_service.h"
#include "game/core/ui/i_game_ui_controller.h"

namespace game {

NoInternetConnectionSystem::NoInternetConnectionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})) {}

void NoInternetConnectionSystem::Construct(engine::di::Container& container) {
    _pauseService = container.resolve<PauseService>();
    _internetConnectionService = container.resolve<InternetConnectionService>();
    _gamePopupService = container.tryResolve<INoInternetPopupService>();
    _gameUIController = container.tryResolve<IGameUIController>();
}

bool NoInternetConnectionSystem::CheckNoInternetConnection() const {
    return !_internetConnectionService->HasInternetConnection();
}

void NoInternetConnectionSystem::NoInternetConnection() {
    _pauseService->PauseGame(this);
    if (_gameUIController)
        _gameUIController->SetActive(false);
}

void NoInternetConnectionSystem::EnabledInternetConnection() {
    // Passes the same trigger as the pause did, so the two calls belong together.
    _pauseService->ResumeGame(this);
    if (_gameUIController)
        _gameUIController->SetActive(true);
}

void NoInternetConnectionSystem::executeCollected(std::vector<GameEntity*>&) {
    // Without a popup service the game is not paused either, since nothing would call back to
    // resume it.
    if (!CheckNoInternetConnection() || !_gamePopupService)
        return;
    if (!_payload) {
        _payload = std::make_shared<NoInternetConnectionPayload>();
        // The callbacks capture this, so they may run only while this system exists.
        _payload->SetCheckNoInternetConnection([this] { return CheckNoInternetConnection(); });
        _payload->SetNoInternetConnectionAction([this] { NoInternetConnection(); });
        _payload->SetInternetEnabledAction([this] { EnabledInternetConnection(); });
    }
    _gamePopupService->ShowNoInternetPopup(_payload);
}

} // namespace game
