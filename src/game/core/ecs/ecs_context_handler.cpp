/*
 * Creates and destroys entities through the contexts of one root, which it points to but does not
 * own, and numbers element entities from a running counter.
 */
#include "game/core/ecs/ecs_context_handler.h"

namespace game {

EcsContextHandler::EcsContextHandler() : _contexts(&game::Contexts::sharedInstance()) {}

EcsContextHandler::EcsContextHandler(game::Contexts& contexts) : _contexts(&contexts) {}

// The index counter is not reset here, so elements created after a clear continue the numbering.
void EcsContextHandler::ClearContext() {
    for (auto* context : _contexts->allContexts()) context->destroyAllEntities();
}

ElementEntity* EcsContextHandler::CreateElementEntity() {
    ElementEntity* entity = _contexts->element->createEntity();
    entity->AddIndex(_primaryIndex);
    ++_primaryIndex;
    return entity;
}

InputEntity* EcsContextHandler::CreateInputEntity() { return _contexts->input->createEntity(); }
GameEntity* EcsContextHandler::CreateGameEntity() { return _contexts->game->createEntity(); }
StatisticEntity* EcsContextHandler::CreateStatisticEntity() { return _contexts->statistic->createEntity(); }

} // namespace game
