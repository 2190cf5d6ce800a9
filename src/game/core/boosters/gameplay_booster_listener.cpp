/*
 * Connects the booster service to the element factory through one subscription, which lasts from
 * initialize until dispose or destruction.
 */
#include "game/core/boosters/gameplay_booster_listener.h"

#include "game/core/boosters/booster_data.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/elements/game_element_factory.h"

#include <stdexcept>
#include <utility>

namespace game {

GameplayBoosterListener::GameplayBoosterListener(std::shared_ptr<BoosterService> boosterService,
                                                 std::shared_ptr<GameElementFactory> gameElementFactory)
    : _boosterService(std::move(boosterService)), _gameElementFactory(std::move(gameElementFactory)) {
    if (!_boosterService || !_gameElementFactory)
        throw std::invalid_argument("GameplayBoosterListener needs the booster service and the element factory");
}

GameplayBoosterListener::~GameplayBoosterListener() {
    dispose();
}

void GameplayBoosterListener::initialize() {
    // Ends an earlier subscription before the new one starts, so that a repeated initialize
    // doesn't leave two callbacks generating the same booster.
    _disposable.dispose();
    // The callback holds a raw factory pointer, which stays valid because this object co-owns the
    // factory and its destructor ends the subscription before the members are released.
    _disposable = _boosterService->OnBoosterDataReceived().subscribe(
        [factory = _gameElementFactory.get()](const std::shared_ptr<const BoosterData>& data) {
            if (data)
                factory->GenerateBooster(data, data->boosterType);
        });
}

void GameplayBoosterListener::dispose() {
    _disposable.dispose();
}

} // namespace game
