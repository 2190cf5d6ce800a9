/*
 * Matches pending spawns with ready spawners and builds an element for each match. execute first
 * looks for a free spawner; only then does it draw a random order for both groups and walk them in
 * step, testing each spawner again just before use. spawn creates the element, fills it in and
 * sends the spawner back to counting from zero. The number of sort keys taken from the generator
 * is the same whether or not a spawner is free, so changes to the drawing must keep both paths
 * equal.
 */
#include "game/core/ecs/systems/spawner/spawn_element_system.h"

#include "game/core/ecs/systems/spawner/spawn_point_check.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/util/game_random.h"

#include <algorithm>
#include <cmath>

namespace game {

using L = ElementComponentsLookup;

namespace {

// Two pi, the upper end of the random heading in radians.
constexpr float kFullTurn = 6.2831855f;

} // namespace

SpawnElementSystem::SpawnElementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::LevelConfiguration())),
      _pendingSpawns(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::NeededElementType())),
      _readySpawners(
          contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf({L::Spawner, L::SpawnerReady}))),
      _blockers(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Position}).anyOf({L::ElementType, L::Booster}))),
      _boats(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::PlayerMarker())) {}

void SpawnElementSystem::Construct(engine::di::Container& container) {
    _gameConfigurationService = container.resolve<GameConfigurationService>();
    _random = container.resolve<GameRandom>();
}

// Takes exactly one value per member; the skip in execute relies on that count.
template <class TEntity>
void SpawnElementSystem::drawKeys(const engine::ecs::Group<TEntity>& group,
                                  std::vector<std::pair<float, TEntity*>>& out) {
    out.clear();
    for (TEntity* e : group)
        out.emplace_back(_random->Value(), e);
}

// Compares keys only, not the pointers, so memory addresses do not influence the order.
template <class TEntity> void SpawnElementSystem::sortByKey(std::vector<std::pair<float, TEntity*>>& entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

template <class TEntity>
void SpawnElementSystem::shuffle(const engine::ecs::Group<TEntity>& group,
                                 std::vector<std::pair<float, TEntity*>>& out) {
    drawKeys(group, out);
    sortByKey(out);
}

bool SpawnElementSystem::CheckPostitions(const ElementEntity& spawner,
                                         const LevelConfiguration& levelConfiguration) const {
    return IsSpawnPointFree(spawner, levelConfiguration, *_gameConfigurationService, _blockers, _boats);
}

// Testing the factory here is what lets spawn dereference it without a check of its own.
bool SpawnElementSystem::canSpawn(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration) const {
    return spawner.hasElementFactory() && spawner.elementFactory().Value != nullptr &&
           CheckPostitions(spawner, levelConfiguration);
}

// Takes no random values, so it can run ahead of the draws without shifting them.
bool SpawnElementSystem::anySpawnerFree(const LevelConfiguration& levelConfiguration) const {
    for (const ElementEntity* spawner : _readySpawners)
        if (canSpawn(*spawner, levelConfiguration))
            return true;
    return false;
}

void SpawnElementSystem::execute() {
    GameEntity* level = _levels.getSingleEntity();
    if (level == nullptr || _pendingSpawns.empty())
        return;
    const auto& levelConfiguration = level->levelConfiguration().Value;
    if (!levelConfiguration)
        return;

    // Both orders draw from the run's generator every frame, in this order, whether or not anything spawns. On
    // most frames no ready spawner is free: then neither order is read, and the generator only steps past them.
    if (!anySpawnerFree(*levelConfiguration)) {
        // With 3 pending spawns and 2 ready spawners this skips 5 values, as many as drawing keys
        // for both groups would take.
        _random->SkipValues(_pendingSpawns.count() + _readySpawners.count());
        return;
    }
    // The pending order is only sorted once a spawner is found free in the drawn order.
    drawKeys(_pendingSpawns, _queue);
    shuffle(_readySpawners, _spawners);
    std::size_t next = 0;
    bool queueSorted = false;
    // Walks the drawn copies rather than the groups, because spawning clears SpawnerReady and
    // destroys the pending entity, which changes both groups during the loop.
    for (const auto& entry : _spawners) {
        if (next == _queue.size())
            break;
        ElementEntity* spawner = entry.second;
        // Tested again for each spawner, since an element made earlier in this loop may now stand
        // too close to this point.
        if (!canSpawn(*spawner, *levelConfiguration))
            continue;
        if (!queueSorted) {
            sortByKey(_queue);
            queueSorted = true;
        }
        // The position advances before the type is looked up. If the queue holds A then B and the
        // level no longer places A, the first free spawner makes nothing and the second takes B.
        GameEntity* pendingSpawn = _queue[next++].second;
        const LevelElementConfiguration* levelElement =
            levelConfiguration->FindLevelElement(pendingSpawn->neededElementType().Value);
        // A type the level no longer places stays pending; it has used up this spawner's turn.
        if (levelElement == nullptr || !levelElement->elementConfiguration)
            continue;
        spawn(*spawner, *level, *levelElement);
        pendingSpawn->destroy();
    }
}

// Expects a spawner that passed canSpawn, and a level configuration and element configuration that
// are not null, as execute has checked.
void SpawnElementSystem::spawn(ElementEntity& spawner, GameEntity& level,
                               const LevelElementConfiguration& levelElement) {
    const ElementConfiguration& configuration = *levelElement.elementConfiguration;
    // Static, so the reference below stays valid when an element has no physics record and uses
    // the defaults.
    static const ElementPhysicsConfiguration kNoPhysics{};
    const ElementPhysicsConfiguration& physics =
        configuration.elementPhysicsConfiguration ? *configuration.elementPhysicsConfiguration : kNoPhysics;
    const LevelConfiguration& levelConfiguration = *level.levelConfiguration().Value;
    GameElementFactory& factory = *spawner.elementFactory().Value;

    ElementEntity* element = factory.SpawnElement(configuration);

    // A level without a multiplier counts as 1, leaving speeds unscaled.
    const float m = level.hasBaseSpeedMultiplier() ? level.baseSpeedMultiplier().Value : 1.0f;
    const float maxM = level.hasBaseMaxSpeedMultiplier() ? level.baseMaxSpeedMultiplier().Value : 1.0f;
    const float s = levelElement.startedImplulse;
    // The extra speed is a share of the starting impulse. With s = 2, a share of 0.5 and m = 1.5,
    // a is 1, so Velocity is 1.5 × 3 = 4.5 and MinimumSpeed is 1.5 × 2 = 3.
    const float a = physics.additionalMinimalSpeedMultiplier * s;
    // One more random value per spawned element, taken after all sort keys of the frame.
    const float angle = _random->Range(0.0f, kFullTurn);

    element->AddSpawnerIndex(spawner.index().Value);
    element->AddPosition(spawner.spawnPoint().Value);
    element->AddScoreAmount(configuration.score);
    element->AddVelocity(m * (s + a));
    element->AddMinimumSpeed(m * s);
    // The absolute limit scales with maxM, the two base limits below with m. For a = 1, m = 1.5,
    // maxM = 2, MaxSpeed 6 and BaseMaxSpeed 4, they are 14 and 7.5.
    element->AddMaxSpeed(maxM * (a + _gameConfigurationService->MaxSpeed()));
    element->AddCurrentMaxSpeed(m * (a + _gameConfigurationService->BaseMaxSpeed()));
    element->AddBaseMaxSpeed(m * (a + _gameConfigurationService->BaseMaxSpeed()));
    // A unit vector, so the direction carries no speed of its own.
    element->AddMovementDirection({std::cos(angle), std::sin(angle)});
    element->AddMass(physics.mass);
    element->AddForce({0.0f, 0.0f});
    element->AddFriction(physics.friction);
    // Half the drawn size: physics size 2 at levelElementSize 1.5 gives a FloatSize of 3 and a
    // radius of 1.5.
    element->AddCollisionRadius(physics.size * levelConfiguration.levelElementSize * 0.5f);
    element->AddFloatSize(physics.size * levelConfiguration.levelElementSize);
    element->AddMomentOfInertia(kMomentOfInertia);
    element->AddAngularVelocity(0.0f);
    element->AddVelocityToFriction(kVelocityToFriction);
    element->AddDamage(configuration.attack);
    element->AddRestoreHealth(configuration.restoreHealth);
    element->AddState(PetState::Idle);

    // Runs once the components above exist, so a behaviour can read or adjust them. The flags
    // below are written afterwards and override whatever it set for them.
    if (BaseBehaviourConfigurer* behaviour = configuration.BehaviourConfigurer())
        behaviour->ConfigureBehaviour(*element, factory);

    element->isCollisiable(configuration.isColiisiable);
    element->isCollectable(configuration.isCollectable);
    element->isPullable(configuration.isPullable);
    element->isMovable(configuration.isMoveable);
    element->isCollisionWithAcceleration(configuration.collisionAccelerator);
    element->isInWater(true);

    // Replace covers both cases: a spawner that was still counting, and one whose Tick was removed
    // at the wait cap. Holding Tick again puts it back among the counting spawners.
    spawner.ReplaceTick(0);
    spawner.isSpawnerReady(false);
}

} // namespace game
