/*
 * Merges the tutorials open for the new level into those the level entity already carries, then
 * lets the whole set configure the entity. The component is written before any tutorial
 * configures, so each of them finds the complete list.
 */
#include "game/core/ecs/systems/tutorial/start_tutorial_system.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/tutorial/tutorial_service.h"

#include <algorithm>

namespace game {

StartTutorialSystem::StartTutorialSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LevelConfiguration().added()})) {}

void StartTutorialSystem::Construct(engine::di::Container& container) {
    _tutorialService = container.resolve<TutorialService>();
}

void StartTutorialSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        if (!level->hasLevelConfiguration() || level->levelConfiguration().Value == nullptr)
            continue;
        auto current = level->currentTutorials().Value;
        bool added = false;
        for (auto& tutorial : _tutorialService->GetLevelTutorials(*level->levelConfiguration().Value)) {
            // Compares pointers, not contents: with A attached and A, B open, the result is A, B.
            if (std::find(current.begin(), current.end(), tutorial) != current.end())
                continue;
            current.push_back(std::move(tutorial));
            added = true;
        }
        // No replace when nothing was added, so systems reacting to CurrentTutorials are not woken
        // for an unchanged list.
        if (added)
            level->ReplaceCurrentTutorials(current);
        // Walks the local list, which stays valid even if configuring changes the component.
        for (const auto& tutorial : current)
            tutorial->ConfigureGameEntity(*level);
    }
}

} // namespace game
