#pragma once
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/scaled_frame_step.h"

namespace game {

/// Draws pullable elements toward every puller (the boat) inside its pull radius, faster the closer they are.
/// Runs every frame, paused or not, by the frame's game time (nothing moves while time is frozen); a pulled element
/// is put on the water plane (height 0).
class PullSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    explicit PullSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Takes the frame loop whose time scale the pull follows.
    void Construct(engine::di::Container& container) override { _step.Construct(container); }
    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>* _pullers;
    engine::ecs::Group<ElementEntity>* _pullables;
    ScaledFrameStep _step;
};

} // namespace game
