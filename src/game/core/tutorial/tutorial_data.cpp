/*
 * Finds the current level's entity and treats leaving the tutorial's range as completion.
 */
#include "game/core/tutorial/tutorial_data.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"

namespace game {

bool TutorialData::CheckReadyForComplete(IEcsContextHandler& contextHandler) const {
    const GameEntity* level = FindLevelEntity(contextHandler);
    // With range 1 to 5, level 6 gives true and level 5 false.
    return level != nullptr && !_levelDiapasone.IsContains(level->levelConfiguration().Value->level);
}

GameEntity* TutorialData::FindLevelEntity(IEcsContextHandler& contextHandler) {
    GameEntity* level = contextHandler.Contexts().game->getGroup(GameMatcher::LevelConfiguration()).getSingleEntity();
    // A null configuration counts as no level, so callers may dereference it.
    return level != nullptr && level->levelConfiguration().Value != nullptr ? level : nullptr;
}

} // namespace game
