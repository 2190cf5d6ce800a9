#pragma once
// Once per tick: touching pairs of floating things push each other (as collision impulses applied later in the
// frame), and elements that collide with accelerating ones are shocked.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/physics/spatial_hash.h"

#include <memory>
#include <vector>

namespace game {

class GameElementFactory;

/// Reactive on the level entity's Tick. Bodies with Position, Velocity, CollisionRadius, Collisiable and Mass
/// touch when both swim or both fly and their centres are at most the sum of their radii apart; each touching
/// pair (a before b in group order) is handled once per tick, in group order. Candidates come from a spatial
/// hash over the water plane.
class CollisionSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    explicit CollisionSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Takes the element factory that makes the impulse entities.
    void Construct(engine::di::Container& container) override;

    /// Unless a is faster than b: shocks (for accelerating partners) and two impulse entities, one for each
    /// element, of strength 1.8 × the speed difference over the summed inverse masses, along the line between
    /// them (a towards b, b towards a).
    void HandleCollision(ElementEntity& a, ElementEntity& b, engine::Vector3 positionA, engine::Vector3 positionB,
                         float speedA, float speedB, float massA, float massB);
    /// Shocks the element for the shock time (its ScoreReload), unless a reload already runs on it.
    static void makeShock(ElementEntity& element);

    /// Ticks a shock lasts.
    static constexpr int kShockTicks = 50;

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _group;
    std::shared_ptr<GameElementFactory> _factory;
    struct Body {
        engine::Vector3 position;
        float radius = 0.0f;
        unsigned char layers = 0; // 1: swims, 2: flies
    };
    /// The touching pairs of a few bodies, sorted: a sweep along the axis the bodies spread most along (x, or z
    /// when they spread over a clearly longer stretch of it) over their extents, kept in order from tick to tick.
    /// Gives exactly the pairs the hash and the touch test give together.
    void sweepPairs(float spreadX, float spreadZ);

    // Up to this many bodies the sweep is cheaper than the hash.
    static constexpr std::size_t kSweepLimit = 48;

    std::vector<ElementEntity*> _entities;
    std::vector<Body> _bodies;
    std::vector<SpatialHash::CellRange> _ranges;
    std::vector<SpatialHash::Pair> _pairs;
    struct Extent {
        float low = 0.0f, high = 0.0f; // along the sweep's axis, a little widened
        std::uint32_t body = 0;
    };
    std::vector<Extent> _extents; // by ascending low end
    bool _sweepAlongZ = false;
    SpatialHash _hash;
};

} // namespace game
