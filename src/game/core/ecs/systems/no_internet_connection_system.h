#pragma once
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/i_no_internet_popup_service.h"
#include "game/core/ecs/systems/no_internet_connection_payload.h"
#include "game/core/game/pause_service.h"

#include <memory>

namespace game {

class IGameUIController;
class InternetConnectionService;

/// Watches the connection once per tick: while the device is offline it asks for the no-internet popup, which
/// pauses the game and hides the in-level interface until the connection is back.
class NoInternetConnectionSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                         public IConstructable,
                                         public IPauseTrigger {
public:
    explicit NoInternetConnectionSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs PauseService and InternetConnectionService; the popup service and the interface are optional.
    void Construct(engine::di::Container& container) override;

    /// True while the device reports no network reachability.
    [[nodiscard]] bool CheckNoInternetConnection() const;
    /// The popup opened: pause the game with this system as the trigger and hide the in-level interface.
    void NoInternetConnection();
    /// The connection is back: resume with this system as the trigger and show the in-level interface again.
    void EnabledInternetConnection();

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    std::shared_ptr<PauseService> _pauseService;
    std::shared_ptr<InternetConnectionService> _internetConnectionService;
    std::shared_ptr<INoInternetPopupService> _gamePopupService;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<NoInternetConnectionPayload> _payload; // built once, handed with every request
};

} // namespace game
