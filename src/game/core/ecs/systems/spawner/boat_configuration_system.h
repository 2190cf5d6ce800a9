#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameStatService;

/// Sets the boat up for the level whenever it gets (or is given a new) BoatConfiguration or LevelConfiguration:
/// sizes, speed, collector and puller values at every level start; the saved health, one disabled slot entity per
/// seat of its view and its role flags only the first time in a scene (Initialized). Then re-runs the slot
/// activation of the current rule, if there is one.
class BoatConfigurationSystem final : public engine::ecs::ReactiveSystem<ElementEntity>, public IConstructable {
public:
    explicit BoatConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Resolves GameStatService.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(ElementEntity& entity) override;
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    void initialize(ElementEntity& boat);

    engine::ecs::Group<GameEntity>& _activeRules;
    std::shared_ptr<GameStatService> _gameStatService;
};

} // namespace game
