#pragma once
// Once per tick: touching pairs of floating things push each other (as collision impulses applied later in the
// frame), and elements that collide with accelerating ones are shocked.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/physics/spatial_hash.h"
#include "game/core/ecs/systems/physics/sweep_order.h"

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
    /// Lists the candidates of a few bodies by a sweep along the axis they spread most along (x, or z when they
    /// spread over a clearly longer stretch of it) around where they stand now (their anchors): every pair whose
    /// squares, widened by the drift and a little more, meet, in group order. While no body strays further than
    /// the drift from its anchor along x or z, nor changes its radius, these hold every pair that touches.
    void listCandidates(float spreadX, float spreadZ, float maxRadius);

    // Up to this many bodies the sweep is cheaper than the hash.
    static constexpr std::size_t kSweepLimit = 48;

    std::vector<ElementEntity*> _entities;
    std::vector<Body> _bodies;
    std::vector<SpatialHash::CellRange> _ranges;
    std::vector<SpatialHash::Pair> _pairs;
    struct Anchor {
        float x = 0.0f, z = 0.0f, radius = 0.0f; // where the body stood, and how large it was, at the listing
    };
    std::vector<Anchor> _anchors; // by group position; as many as the bodies while the candidates hold
    std::vector<AnchoredExtent> _extents; // by ascending low end, kept in order from listing to listing
    std::vector<SpatialHash::Pair> _swept;
    std::vector<std::uint32_t> _firstStarts;
    std::vector<SpatialHash::Pair> _candidates; // in group order
    bool _sweepAlongZ = false;
    float _drift = 0.0f; // how far a body may stray from its anchor along x or z
    SpatialHash _hash;
};

} // namespace game
