#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Copies the simulation to the scene every frame: each element's view is moved to its Position and, when the
/// element has a RotationAngle, turned to it about the vertical axis. Walls are never moved.
class ViewUpdateSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit ViewUpdateSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Moves every view of an element with Position and View (not Wall); a null view is skipped.
    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _viewGroup;
};

} // namespace game
