#pragma once
// Once per tick, after the speed systems: elements that still overlap are pushed apart and their motion is
// mirrored at the contact, in up to ten passes.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/physics/spatial_hash.h"

#include <vector>

namespace game {

/// Reactive on the level entity's Tick. Considers collisiable elements that are neither obstacles nor the boat;
/// two of them overlap when both swim or both fly and their centres are closer than the sum of their radii.
/// Each pass separates every overlapping pair by half the overlap each (heights stay) and reflects both
/// velocities with a 20 % loss; passes repeat until one changes nothing, at most ten.
class PositionCorrelationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PositionCorrelationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Mirrors the motion of a and then b at `normal`, keeping 80 % of the speed.
    static void ReflectVelocities(ElementEntity& a, ElementEntity& b, engine::Vector3 normal);

    /// Passes run at most.
    static constexpr int kMaxPasses = 10;

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    // The passes work on copies of the bodies; each moved element gets its components replaced once at the end.
    struct Body {
        engine::Vector3 position;
        float radius = 0.0f;
        float speed = 0.0f;
        engine::Vector2 heading;
        unsigned char layers = 0; // 1: swims, 2: flies
        bool hasMotion = false;   // has both Velocity and MovementDirection
        bool touched = false;
        int lastMovedPass = -1;
    };

    /// Files every body in the hash and lists the candidate pairs.
    void collectPairs(float cellSize);
    /// One pass over the candidate pairs; true when it moved anything.
    bool runPass(int pass);

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _group;
    std::vector<ElementEntity*> _entities;
    std::vector<Body> _bodies;
    std::vector<SpatialHash::CellRange> _ranges;
    std::vector<std::uint32_t> _movedNow;
    std::vector<std::uint32_t> _touchOrder;
    std::vector<SpatialHash::Pair> _pairs;
    SpatialHash _hash;
};

} // namespace game
