#pragma once
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/scaled_frame_step.h"

namespace game {

/// Once per tick (unpaused frame) adds the frame's game time (1/60 s, times the time scale) to the LevelTimer of
/// every level statistic.
class LevelTimeStatisticSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    explicit LevelTimeStatisticSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Takes the frame loop whose time scale the timer follows.
    void Construct(engine::di::Container& container) override { _step.Construct(container); }

protected:
    bool filter(GameEntity& entity) override { return entity.hasTick(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<StatisticEntity>& _levelTimers;
    ScaledFrameStep _step;
};

} // namespace game
