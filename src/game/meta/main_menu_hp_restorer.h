#pragma once
// The main-menu scene's restorer of regenerated health: owed points go into the saved health, up to the maximum.
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/core/configuration/boat_configuration.h"

#include <memory>

namespace game {

class GameStatService;
class HealthRegenerationService;

class MainMenuHpRestorer final : public engine::di::IDisposable {
public:
    /// Follows the owed points at once (a value owed now is applied now).
    MainMenuHpRestorer(std::shared_ptr<HealthRegenerationService> healthRegenerationService,
                       std::shared_ptr<GameStatService> gameStatService,
                       std::shared_ptr<const BoatConfiguration> boatConfiguration);

    /// Nothing for 0 or less; otherwise adds `amount` to the saved health (capped) and confirms it.
    void RestoreHealth(int amount);
    void dispose() override;

private:
    std::shared_ptr<HealthRegenerationService> _healthRegenerationService;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<const BoatConfiguration> _boatConfiguration;
    engine::rx::CompositeDisposable _disposable;
};

} // namespace game
