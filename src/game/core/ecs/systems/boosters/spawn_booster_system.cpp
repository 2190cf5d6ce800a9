/*
 * Pairs boosters that wait for a place with spawners that are ready, at most one booster per
 * spawner each frame. Construct has to run before execute, which uses the resolved services
 * without checking them. execute copies both groups into scratch lists, orders them and walks the
 * spawners, and spawn fills in the chosen booster. The flags spawn changes take the booster out of
 * the waiting group and the spawner out of the ready group, so what stays unplaced is tried again
 * next frame.
 */
#include "game/core/ecs/systems/boosters/spawn_booster_system.h"

#include "game/core/ecs/systems/spawner/spawn_point_check.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/follow_camera.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/util/game_random.h"

#include <algorithm>
#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {

constexpr float kFullTurn = 6.2831855f;

} // namespace

// Blockers need a Position, so a booster still waiting blocks nothing; once placed, it counts
// against the other spawn points.
SpawnBoosterSystem::SpawnBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::LevelConfiguration())),
      _readySpawners(
          contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf({L::Spawner, L::SpawnerReady}))),
      _waitingBoosters(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::BoosterData, L::SpawningInProgress}).noneOf({L::Booster}))),
      _players(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::PlayerMarker())),
      _blockers(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Position}).anyOf({L::ElementType, L::Booster}))) {}

void SpawnBoosterSystem::Construct(engine::di::Container& container) {
    _gameConfigurationService = container.resolve<GameConfigurationService>();
    _gameElementFactory = container.resolve<GameElementFactory>();
    _random = container.resolve<GameRandom>();
    // The camera is optional: when it is null, InView accepts every spawner.
    _camera = container.tryResolve<IFollowCamera>();
}

bool SpawnBoosterSystem::InView(const ElementEntity& spawner, const BoosterData& booster,
                                const LevelConfiguration& levelConfiguration) const {
    // The whole booster and as much water again around it.
    const float margin = booster.physicsConfiguration.size * levelConfiguration.levelElementSize;
    // With size 0.5 and element size 2 the margin is 1, twice the collision radius of 0.5 that
    // spawn sets.
    return !_camera || _camera->Shows(spawner.spawnPoint().Value, margin);
}

bool SpawnBoosterSystem::CheckPostitions(const ElementEntity& spawner,
                                         const LevelConfiguration& levelConfiguration) const {
    return IsSpawnPointFree(spawner, levelConfiguration, *_gameConfigurationService, _blockers, _players);
}

void SpawnBoosterSystem::execute() {
    GameEntity* level = _levels.getSingleEntity();
    if (level == nullptr || !level->levelConfiguration().Value || _waitingBoosters.empty())
        return;
    const LevelConfiguration& levelConfiguration = *level->levelConfiguration().Value;

    // Oldest request first: the group's own order changes as members leave it.
    _waitingBoosters.getEntities(_queue);
    // InView and spawn dereference the record, so a booster without one is skipped here and stays
    // in the waiting group.
    std::erase_if(_queue, [](const ElementEntity* e) { return e->boosterData().Value == nullptr; });
    std::sort(_queue.begin(), _queue.end(),
              [](const ElementEntity* a, const ElementEntity* b) { return a->creationIndex() < b->creationIndex(); });

    // Sorting by a random key shuffles the spawners. The copy is also needed because spawn clears
    // SpawnerReady, which changes the group during the walk.
    _spawners.clear();
    for (ElementEntity* spawner : _readySpawners)
        _spawners.emplace_back(_random->Value(), spawner);
    std::sort(_spawners.begin(), _spawners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Advances only when a booster is placed, so a rejected spawner costs the oldest booster
    // nothing. With spawners A, B, C and two boosters, if A is blocked, B takes the first booster
    // and C the second.
    std::size_t next = 0;
    for (const auto& entry : _spawners) {
        if (next == _queue.size())
            break;
        ElementEntity& spawner = *entry.second;
        // Checked right before each placement, so a booster placed earlier in this walk can block
        // a neighbouring spawner.
        if (!CheckPostitions(spawner, levelConfiguration) ||
            !InView(spawner, *_queue[next]->boosterData().Value, levelConfiguration))
            continue;
        spawn(*_queue[next++], spawner, *level);
    }
    _queue.clear();
    _spawners.clear();
}

void SpawnBoosterSystem::spawn(ElementEntity& booster, ElementEntity& spawner, const GameEntity& level) {
    const BoosterData& data = *booster.boosterData().Value;
    const ElementPhysicsConfiguration& physics = data.physicsConfiguration;
    const float elementSize = level.levelConfiguration().Value->levelElementSize;
    // A level without a speed factor plays at factor 1.
    const float m = level.hasBaseSpeedMultiplier() ? level.baseSpeedMultiplier().Value : 1.0f;
    const float angle = _random->Range(0.0f, kFullTurn);

    booster.AddView(_gameElementFactory->SpawnBoosterView(data.boosterType, data.boosterViewController));
    booster.AddSpawnerIndex(spawner.index().Value);
    booster.AddPosition(spawner.spawnPoint().Value);
    booster.AddVelocity(0.0f);
    booster.AddMinimumSpeed(0.0f);
    booster.AddMaxSpeed(m * _gameConfigurationService->MaxSpeed());
    booster.AddCurrentMaxSpeed(m * _gameConfigurationService->BaseMaxSpeed());
    booster.AddBaseMaxSpeed(m * _gameConfigurationService->BaseMaxSpeed());
    // A unit vector: it gives a heading only, as the velocity starts at zero.
    booster.AddMovementDirection({std::cos(angle), std::sin(angle)});
    booster.AddMass(physics.mass);
    booster.AddForce({0.0f, 0.0f});
    booster.AddFriction(physics.friction);
    // The radius is half the float size: size 0.5 with element size 2 gives 0.5 and 1.
    booster.AddCollisionRadius(physics.size * elementSize * 0.5f);
    booster.AddFloatSize(physics.size * elementSize);
    booster.AddMomentOfInertia(kMomentOfInertia);
    booster.AddAngularVelocity(0.0f);
    booster.AddVelocityToFriction(kVelocityToFriction);
    booster.isCollisiable(true);
    booster.isCollectable(true);
    booster.isPullable(true);
    booster.isMovable(true);
    booster.isCollisionWithAcceleration(true);
    booster.isInWater(true);
    booster.AddBoosterType(data.boosterType);
    // Set last, so the booster leaves the waiting group only once all its components are in place.
    booster.isBooster(true);

    // Reloading counts from zero again, and the spawner takes no further booster until it is
    // marked ready.
    spawner.ReplaceTick(0);
    spawner.isSpawnerReady(false);
}

} // namespace game
