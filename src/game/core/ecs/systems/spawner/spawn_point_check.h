#pragma once
// Whether a spawner's point is free: no element or booster, and no boat, too close to it. Shared by the element
// and the booster spawning.
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/generated/element_context.h"

namespace game {

/// False when an entity of `blockers` is closer than the level's spawn distance, or a boat of `boats` closer than
/// the boat's; distances are strict and a limit of 0 or less blocks nothing.
bool IsSpawnPointFree(const ElementEntity& spawner, const LevelConfiguration& levelConfiguration,
                      const GameConfigurationService& configuration, const engine::ecs::Group<ElementEntity>& blockers,
                      const engine::ecs::Group<ElementEntity>& boats);

} // namespace game
