#pragma once
// Once per tick, after the speed systems: elements that still overlap are pushed apart and their motion is
// mirrored at the contact, in up to ten passes.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/physics/spatial_hash.h"
#include "game/core/ecs/systems/physics/sweep_order.h"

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
        // Where the body stood when its pass began (once it moved in that pass), and the cells it covered then.
        float startX = 0.0f, startZ = 0.0f;
        int rangePass = -1;
        SpatialHash::CellRange range;
        // Where it stood, and how large it was, when the candidates of a few bodies were last listed.
        float anchorX = 0.0f, anchorZ = 0.0f, anchorRadius = 0.0f;
    };

    /// Files every body in the hash and lists the candidate pairs.
    void collectPairs(float cellSize);
    /// Lists the candidates of a few bodies by a sweep around where they stand now (their anchors): every pair
    /// whose squares, widened a little, meet. While no body strays further than the drift from its anchor, these
    /// hold every pair that overlaps. Bodies too far out for that are all paired with each other instead.
    void listCandidates();
    /// True when the body is no further than the drift from where the candidates were listed.
    [[nodiscard]] bool nearAnchor(const Body& body) const;
    /// The cells the body covered when this pass began.
    const SpatialHash::CellRange& passStartRange(Body& body, int pass);
    /// One pass over the candidate pairs; true when it moved anything. Swept candidates are corrected only when
    /// their cells met at the start of the pass, as the hash's are.
    template <bool kSweptCandidates> bool runPass(int pass);

    // Up to this many bodies the sweep lists candidates more cheaply than the hash.
    static constexpr std::size_t kSweepLimit = 48;

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _group;
    std::vector<ElementEntity*> _entities;
    std::vector<Body> _bodies;
    std::vector<SpatialHash::CellRange> _ranges;
    std::vector<std::uint32_t> _movedNow;
    std::vector<std::uint32_t> _touchOrder;
    std::vector<SpatialHash::Pair> _pairs;
    SpatialHash _hash;
    std::vector<AnchoredExtent> _extents; // by ascending low end, kept in order from listing to listing
    std::vector<SpatialHash::Pair> _swept;
    std::vector<std::uint32_t> _firstStarts;
    // The swept candidates in _pairs hold for this cell size while every body stays near its anchor.
    bool _sweptValid = false;
    bool _sweepAlongZ = false;
    float _sweptCellSize = 0.0f;
};

} // namespace game
