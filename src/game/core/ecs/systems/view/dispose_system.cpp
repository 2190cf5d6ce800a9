#include "game/core/ecs/systems/view/dispose_system.h"

#include "game/core/elements/pool_service.h"

#include <string_view>

namespace game {

namespace {

/// The pool key of a disposed element: its element type's name, else its booster type's; empty for neither.
/// Member names are used as they are; only a value without a member needs a key built for it.
template <class E> void poolUnder(PoolService& pool, E type, BaseElementView* view) {
    const std::string_view name = toString(type);
    if (!name.empty())
        pool.PutIntoPool(name, view);
    else
        pool.PutIntoPool(PoolService::KeyOf(type), view);
}

} // namespace

DisposeSystem::DisposeSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elementContext(*contextHandler.Value()->Contexts().element),
      _disposeGroup(_elementContext.getGroup(ElementMatcher::Dispose())) {}

void DisposeSystem::Construct(engine::di::Container& container) {
    _poolService = container.resolve<PoolService>();
}

void DisposeSystem::execute() {
    if (_disposeGroup.empty())
        return;
    _disposeGroup.getEntities(_buffer); // destroying takes entities out of the group
    for (ElementEntity* entity : _buffer) {
        if (!entity->isEnabled())
            continue; // went earlier, with the element it was linked to
        if (entity->hasSpecialIndex()) {
            if (ElementEntity* linked = GetEntityWithIndex(_elementContext, entity->specialIndex().Value);
                linked != nullptr && linked != entity)
                release(*linked); // its link points back here; nothing further to follow
        }
        release(*entity);
    }
    _buffer.clear();
}

void DisposeSystem::release(ElementEntity& entity) {
    if (entity.hasView()) {
        if (entity.hasElementType())
            poolUnder(*_poolService, entity.elementType().Value, entity.view().Value);
        else if (entity.hasBoosterType())
            poolUnder(*_poolService, entity.boosterType().Value, entity.view().Value);
    }
    entity.destroy();
}

} // namespace game
