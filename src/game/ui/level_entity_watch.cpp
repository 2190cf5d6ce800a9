#include "game/ui/level_entity_watch.h"

#include "game/core/ecs/ecs_context_handler.h"

namespace game {

LevelEntityWatch::LevelEntityWatch(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler, int componentIndex)
    : m_contextHandler(std::move(contextHandler)), m_componentIndex(componentIndex) {}

GameEntity* LevelEntityWatch::current() {
    if (!m_group) {
        // The group lives in the contexts, which outlive the scene; it is looked up once, while a scene is there.
        if (!m_contextHandler || !m_contextHandler->isBound())
            return nullptr;
        m_group = &m_contextHandler->Value()->Contexts().game->getGroup(GameMatcher::AllOf({m_componentIndex}));
    }
    GameEntity* entity = m_group->getSingleEntity();
    return entity && entity->isEnabled() ? entity : nullptr;
}

} // namespace game
