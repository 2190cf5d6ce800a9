#pragma once
// Saves the boat's health and publishes it to the health readout whenever it changes.
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace game {

class GameStatService;

/// Reactive on the Element context: an entity comes to hold both Health and PlayerMarker, or either is replaced;
/// runs only while a Game entity with HealthReactive exists. The saved current health is set to the boat's
/// Health and the level's HealthReactive gets the same value with forced notification.
class MainBoatGameHealthSystem final : public engine::ecs::ReactiveSystem<ElementEntity>, public IConstructable {
public:
    explicit MainBoatGameHealthSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Takes the saved-progress service.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(ElementEntity&) override { return !_readouts.empty(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _readouts;
    std::shared_ptr<GameStatService> _gameStatService;
};

} // namespace game
