#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class PoolService;

/// Last system of every frame: removes the elements marked with Dispose. A linked behaviour element (or the
/// element a behaviour element belongs to) goes with it. Views go back to the pool under the name of the
/// entity's element type, or of its booster type; a view with neither type stays where it is.
class DisposeSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    explicit DisposeSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs the PoolService.
    void Construct(engine::di::Container& container) override;
    /// For every entity with Dispose, in group order: first the entity its SpecialIndex names (if any), then the
    /// entity itself, each with its view pooled when it has a type to pool under.
    void execute() override;

private:
    /// Pools the entity's view (when it has a type to pool under) and destroys the entity.
    void release(ElementEntity& entity);

    ElementContext& _elementContext;
    engine::ecs::Group<ElementEntity>& _disposeGroup;
    std::shared_ptr<PoolService> _poolService;
    std::vector<ElementEntity*> _buffer;
};

} // namespace game
