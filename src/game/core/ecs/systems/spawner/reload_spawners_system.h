#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick advances the tick count of every counting spawner by one (a replacement, so the ready check
/// sees it) and makes it ready once the count is past its NeededTicks.
class ReloadSpawnersSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ReloadSpawnersSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _counting;
};

} // namespace game
