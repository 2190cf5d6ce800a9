#pragma once
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Each tick, every collectable booster strictly closer than the boat's collect radius (distance in all three
/// axes) gets ActivateBooster, which takes it out of the collectable boosters, so it is collected only once.
/// Nothing happens without a collector.
/// (reactive on Game; trigger: Tick; has Tick)
class CollectBoosterSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CollectBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return entity.hasTick(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _boosters;
    engine::ecs::Group<ElementEntity>& _collector;
    std::vector<ElementEntity*> _buffer; // collecting takes boosters out of their group
};

} // namespace game
