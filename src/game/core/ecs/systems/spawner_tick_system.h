#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Counts spawner ticks on every level tick by raising each spawner's Tick in place (no replacement, so nothing
/// reacts). Kept for tools and tests; the game's list counts spawner ticks with ReloadSpawnersSystem instead.
class SpawnerTickSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// `elementFactory` is accepted and not used.
    SpawnerTickSystem(LazyResolve<IEcsContextHandler>& contextHandler, GameElementFactory* elementFactory);

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _spawnerGroup;
};

} // namespace game
