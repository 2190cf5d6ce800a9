#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Draws pullable elements toward every puller (the boat) inside its pull radius, faster the closer they are.
/// Runs every frame, paused or not; a pulled element is put on the water plane (height 0).
class PullSystem final : public engine::ecs::IExecuteSystem {
public:
    /// One simulation step in seconds: pulling advances by this much per frame.
    static constexpr float kStep = 1.0f / 60.0f;

    explicit PullSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>* _pullers;
    engine::ecs::Group<ElementEntity>* _pullables;
};

} // namespace game
