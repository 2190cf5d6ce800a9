#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

struct BoosterData;
class GameConfigurationService;
class GameElementFactory;
class IFollowCamera;
class GameRandom;
struct LevelConfiguration;

/// Puts received boosters on the water: every frame the boosters waiting to be placed, oldest request first, go
/// to the ready spawners, taken in random order, whose spawn point is clear and on screen, one booster per
/// spawner (the player bought the booster to see it and sail to it; without a camera the whole water counts as
/// seen). A placed booster gets its pooled view, the spawner's point, physics from its record and the game-wide
/// speeds (scaled by the level's speed factor), starts at rest facing a random heading, and is marked Booster;
/// the spawner starts reloading. The booster's view is shown later in the frame, when its spawn completes.
class SpawnBoosterSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    /// Every booster spawns with this moment of inertia and friction threshold.
    static constexpr float kMomentOfInertia = 0.1f;
    static constexpr float kVelocityToFriction = 1.5f;

    explicit SpawnBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Resolves GameConfigurationService, GameElementFactory and the run's GameRandom.
    void Construct(engine::di::Container& container) override;
    void execute() override;

    /// Whether `spawner`'s point is clear: no element or booster closer than ElementSpawnerBlocker × MapScale ×
    /// LevelElementSize + AdditionalSpaceBetweenLevelElements, and no boat closer than BoatSpawnerBlocker
    /// (distances in all three axes; a distance equal to the limit does not block).
    bool CheckPostitions(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration) const;
    /// Whether the camera shows `spawner`'s point with room for `booster` around it.
    bool InView(const ElementEntity& spawner, const BoosterData& booster,
                const LevelConfiguration& levelConfiguration) const;

private:
    void spawn(ElementEntity& booster, ElementEntity& spawner, const GameEntity& level);

    engine::ecs::Group<GameEntity>& _levels;
    engine::ecs::Group<ElementEntity>& _readySpawners;
    engine::ecs::Group<ElementEntity>& _waitingBoosters;
    engine::ecs::Group<ElementEntity>& _players;
    engine::ecs::Group<ElementEntity>& _blockers;
    std::shared_ptr<GameConfigurationService> _gameConfigurationService;
    std::shared_ptr<GameElementFactory> _gameElementFactory;
    std::shared_ptr<GameRandom> _random;
    std::shared_ptr<const IFollowCamera> _camera;
    std::vector<ElementEntity*> _queue;
    std::vector<std::pair<float, ElementEntity*>> _spawners;
};

} // namespace game
