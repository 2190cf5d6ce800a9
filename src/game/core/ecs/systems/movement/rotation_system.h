#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Once per tick turns the facing angle (degrees about the vertical axis, 0 facing +Z, 90 facing +X) of the boat
/// and of every rotatable mover towards its heading, the short way round, at most 1.5000001 degrees per tick;
/// within that it snaps onto the heading. Nearly still movers keep their angle.
class RotationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// Largest turn per tick, in degrees.
    static constexpr float kMaxTurnPerTick = 1.5000001f;

    explicit RotationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// The angle after one tick for a mover facing `current` whose heading points at `target` (both degrees).
    [[nodiscard]] static float turnTowards(float current, float target);

protected:
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _rotating;
};

} // namespace game
