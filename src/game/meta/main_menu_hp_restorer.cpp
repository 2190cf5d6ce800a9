/*
 * Moves owed health points into the saved health: a subscription passes each published amount to
 * RestoreHealth, which adds it and then reports back to the regeneration service.
 */
#include "game/meta/main_menu_hp_restorer.h"

#include "game/meta/health_regeneration_service.h"

#include <stdexcept>

namespace game {

MainMenuHpRestorer::MainMenuHpRestorer(std::shared_ptr<HealthRegenerationService> healthRegenerationService,
                                       std::shared_ptr<GameStatService> gameStatService,
                                       std::shared_ptr<const BoatConfiguration> boatConfiguration)
    : _healthRegenerationService(std::move(healthRegenerationService)), _gameStatService(std::move(gameStatService)),
      _boatConfiguration(std::move(boatConfiguration)) {
    if (!_healthRegenerationService || !_gameStatService || !_boatConfiguration)
        throw std::invalid_argument("MainMenuHpRestorer is missing a collaborator");
    // Subscribing comes last because the current value is delivered at once: RestoreHealth can run
    // inside this constructor and uses all three members.
    _disposable.add(_healthRegenerationService->HealthToRestore().subscribe([this](const int& amount) {
        RestoreHealth(amount);
    }));
}

void MainMenuHpRestorer::RestoreHealth(int amount) {
    // Zero is published while nothing is owed, and must not be confirmed as a restored amount.
    if (amount <= 0)
        return;
    AddToSavedHealth(*_gameStatService, _boatConfiguration->maxHealth, amount);
    _healthRegenerationService->ConfirmHpRestored();
}

void MainMenuHpRestorer::dispose() {
    _disposable.dispose();
}

} // namespace game
