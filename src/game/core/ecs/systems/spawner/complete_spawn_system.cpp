/*
 * Reveals freshly spawned entities through a buffered copy of their group.
 */
#include "game/core/ecs/systems/spawner/complete_spawn_system.h"

#include "game/core/elements/base_element_view.h"

namespace game {

using L = ElementComponentsLookup;

CompleteSpawnSystem::CompleteSpawnSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _spawning(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::SpawningInProgress, L::View}))) {}

void CompleteSpawnSystem::execute() {
    if (_spawning.empty())
        return;
    _spawning.getEntities(_buffer);
    for (ElementEntity* e : _buffer) {
        // Cleared before the null test, so an entity whose View holds null is not visited again on
        // later frames.
        e->isSpawningInProgress(false);
        if (BaseElementView* view = e->view().Value)
            view->Show();
    }
}

} // namespace game
