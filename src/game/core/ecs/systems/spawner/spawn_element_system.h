#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

class GameConfigurationService;
class GameRandom;
struct LevelConfiguration;

/// The spawning supply: every frame hands the pending spawns, in random order, to the ready spawners, in random
/// order, whose spawn point is clear. Each such spawner makes at most one element per frame with its factory,
/// gives it its position, speeds and physics from the level and the element's configuration, sets it up (special
/// behaviour, flags), then starts reloading; the pending spawn is destroyed.
class SpawnElementSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    /// Every element spawns with this moment of inertia, friction threshold and spin.
    static constexpr float kMomentOfInertia = 0.1f;
    static constexpr float kVelocityToFriction = 1.5f;

    explicit SpawnElementSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Resolves GameConfigurationService and the run's GameRandom.
    void Construct(engine::di::Container& container) override;
    void execute() override;

    /// Whether `spawner`'s point is clear: no element or booster closer than ElementSpawnerBlocker × MapScale ×
    /// LevelElementSize + AdditionalSpaceBetweenLevelElements, and no boat closer than BoatSpawnerBlocker
    /// (distances in all three axes; a distance equal to the limit does not block).
    bool CheckPostitions(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration) const;

private:
    /// Fills `out` with the group's members, each with a uniform random key in [0, 1], sorted by key.
    template <class TEntity>
    void shuffle(const engine::ecs::Group<TEntity>& group, std::vector<std::pair<float, TEntity*>>& out);
    /// Draws a sort key for each member into `out`, in member order, without sorting yet.
    template <class TEntity>
    void drawKeys(const engine::ecs::Group<TEntity>& group, std::vector<std::pair<float, TEntity*>>& out);
    /// Whether `spawner` has a factory and a clear spawn point.
    bool canSpawn(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration) const;
    /// Whether any ready spawner could take a pending spawn now (the order does not matter before one spawns).
    bool anySpawnerFree(const LevelConfiguration& levelConfiguration) const;
    template <class TEntity> static void sortByKey(std::vector<std::pair<float, TEntity*>>& entries);
    void spawn(ElementEntity& spawner, GameEntity& level, const LevelElementConfiguration& levelElement);

    engine::ecs::Group<GameEntity>& _levels;
    engine::ecs::Group<GameEntity>& _pendingSpawns;
    engine::ecs::Group<ElementEntity>& _readySpawners;
    engine::ecs::Group<ElementEntity>& _blockers;
    engine::ecs::Group<ElementEntity>& _boats;
    std::shared_ptr<GameConfigurationService> _gameConfigurationService;
    std::shared_ptr<GameRandom> _random;
    std::vector<std::pair<float, GameEntity*>> _queue;
    std::vector<std::pair<float, ElementEntity*>> _spawners;
};

} // namespace game
