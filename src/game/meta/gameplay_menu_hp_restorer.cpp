/*
 * Turns owed health points into actual health once, then reports them as settled. Points arrive
 * through a subscription to the regeneration service's observable value. With a boat entity
 * present they become a restore behaviour aimed at it; otherwise they are added to the saved
 * health. Either way the value then returns to zero.
 */
#include "game/meta/gameplay_menu_hp_restorer.h"

#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/game/game_stat_service.h"
#include "game/meta/health_regeneration_service.h"

#include <algorithm>
#include <stdexcept>

namespace game {

GameplayMenuHpRestorer::GameplayMenuHpRestorer(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                                               std::shared_ptr<HealthRegenerationService> healthRegenerationService,
                                               std::shared_ptr<GameElementFactory> gameElementFactory,
                                               std::shared_ptr<GameStatService> gameStatService,
                                               std::shared_ptr<const BoatConfiguration> boatConfiguration)
    : _contextHandler(std::move(contextHandler)), _healthRegenerationService(std::move(healthRegenerationService)),
      _gameElementFactory(std::move(gameElementFactory)), _gameStatService(std::move(gameStatService)),
      _boatConfiguration(std::move(boatConfiguration)) {
    if (!_contextHandler || !_healthRegenerationService || !_gameElementFactory || !_gameStatService ||
        !_boatConfiguration)
        throw std::invalid_argument("GameplayMenuHpRestorer is missing a collaborator");
}

void GameplayMenuHpRestorer::initialize() {
    // Subscribing comes before the check, so that points the check publishes find restore()
    // already listening.
    _disposable.reset(_healthRegenerationService->HealthToRestore().subscribe([this](const int& hp) { restore(hp); }));
    _healthRegenerationService->CheckOfflineRegeneration();
}

void GameplayMenuHpRestorer::dispose() {
    _disposable.reset();
}

void GameplayMenuHpRestorer::restore(int hp) {
    // The confirmation at the end sets the owed value to zero; a notification of that zero stops
    // here instead of starting another round.
    if (hp <= 0)
        return;
    using EL = ElementComponentsLookup;
    Contexts& contexts = _contextHandler->Value()->Contexts();
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::AllOf({EL::PlayerMarker, EL::Health})).getSingleEntity();
    const int maxHealth = _boatConfiguration->maxHealth;
    if (boat) {
        // Days of regeneration heal the boat up to its maximum, not beyond.
        const int amount = std::min(hp, maxHealth - boat->health().Value);
        // With a maximum of 10, health 8 and 5 points owed, the amount is 2 and the other 3 are
        // dropped. A full boat gets no behaviour, yet the points still count as settled below.
        if (amount > 0)
            _gameElementFactory->GenerateBehaviour(0, boat->index().Value)->AddRestoreHealth(amount);
    } else {
        AddToSavedHealth(*_gameStatService, maxHealth, hp);
    }
    _healthRegenerationService->ConfirmHpRestored();
}

} // namespace game
