#pragma once
// The game scene's restorer of regenerated health: owed points heal the boat (or, before the boat is there, go
// straight into the saved health), never beyond the boat's maximum.
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class GameElementFactory;
class GameStatService;
class HealthRegenerationService;
class IEcsContextHandler;

class GameplayMenuHpRestorer final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    GameplayMenuHpRestorer(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                           std::shared_ptr<HealthRegenerationService> healthRegenerationService,
                           std::shared_ptr<GameElementFactory> gameElementFactory,
                           std::shared_ptr<GameStatService> gameStatService,
                           std::shared_ptr<const BoatConfiguration> boatConfiguration);

    /// Follows the owed points, then catches up on the time that passed.
    void initialize() override;
    void dispose() override;

private:
    void restore(int hp);

    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    std::shared_ptr<HealthRegenerationService> _healthRegenerationService;
    std::shared_ptr<GameElementFactory> _gameElementFactory;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<const BoatConfiguration> _boatConfiguration;
    engine::rx::ScopedDisposable _disposable;
};

} // namespace game
