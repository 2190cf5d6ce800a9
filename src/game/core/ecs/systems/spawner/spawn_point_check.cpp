/*
 * Measures from the spawner's point first to the blockers, then to the boats, and answers false at
 * the first one that is too close.
 */
#include "game/core/ecs/systems/spawner/spawn_point_check.h"

namespace game {

namespace {
bool closerThan(engine::Vector3 a, engine::Vector3 b, float limit) {
    // Without the sign test a limit of -2 would square to 4 and block like a limit of 2.
    return limit > 0.0f && (a - b).sqrMagnitude() < limit * limit;
}
} // namespace

bool IsSpawnPointFree(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration,
                      const GameConfigurationService& configuration, const engine::ecs::Group<ElementEntity>& blockers,
                      const engine::ecs::Group<ElementEntity>& boats) {
    const engine::Vector3 point = spawner.spawnPoint().Value;
    // Only the product is scaled, the extra space is added as it is: 2 * 0.5 * 3 + 1 gives a limit
    // of 4.
    const float limit = configuration.ElementSpawnerBlocker() * levelConfiguration.mapScale *
                            levelConfiguration.levelElementSize +
                        levelConfiguration.additionalSpaceBetweenLevelElements;
    for (const ElementEntity* e : blockers)
        if (closerThan(point, e->position().Value, limit)) return false;
    const float boatLimit = configuration.BoatSpawnerBlocker();
    for (const ElementEntity* boat : boats)
        if (boat->hasPosition() && closerThan(point, boat->position().Value, boatLimit)) return false;
    return true;
}

} // namespace game
