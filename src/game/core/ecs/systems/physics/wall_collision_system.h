#pragma once
// Once per tick: floating things bounce off the walls of the play area, and swimmers and the boat are pushed
// back out of them.
#include "game/core/ecs/system_base.h"

#include <cstdint>
#include <vector>

namespace game {

/// Reactive on the level entity's Tick. Movers touching a wall are mirrored at it (scaled by the wall's
/// Bounce), get a push of RepelForce along the wall's (or corner's) normal and, unless flying, are moved out of
/// it; the boat is only moved out.
class WallCollisionSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WallCollisionSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Whether the circle of `radius` at `position` (height ignored) reaches the wall's rectangle.
    static bool IsSphereCollidingWithWall(engine::Vector3 position, float radius, ElementEntity& wall);
    /// Mirrors e's motion at the wall normal (corner normal near corners), using `speed`, and adds the repel
    /// force times `mass` to e's Force.
    static void ApplyBounceForce(ElementEntity& e, ElementEntity& wall, float speed, float mass);
    /// Moves e out of the wall along the wall's own normal and puts it on the water (height 0).
    static void CorrectPosition(ElementEntity& e, ElementEntity& wall);
    /// A diagonal unit normal when `position` lies beyond a corner of the wall, else the wall's unit normal.
    static engine::Vector3 CalculateCornerNormal(engine::Vector3 position, ElementEntity& wall);

    /// A wall's rectangle on the water plane.
    struct Rect {
        float minX, maxX, minZ, maxZ;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _movers;
    engine::ecs::Group<ElementEntity>& _walls;
    engine::ecs::Group<ElementEntity>& _players;
    std::vector<ElementEntity*> _moverBuffer;
    std::vector<ElementEntity*> _wallBuffer;
    std::vector<Rect> _wallRects; // per wall of _wallBuffer; walls stay put within the tick

    // Walls rarely move, so a coarse grid over them, laid out anew only when a wall rectangle changes or a mover
    // is larger than it allows for, lists for each cell the walls (by position in _wallBuffer, ascending) that a
    // mover whose centre lies in the cell can reach. Border cells reach out to infinity.
    void layOutWallGrid(float reach);
    [[nodiscard]] std::uint32_t wallCellOf(float x, float z) const;
    std::vector<Rect> _gridRects;       // the rectangles the grid was laid out for
    float _gridReach = -1.0f;           // the largest mover radius it allows for; negative: not laid out
    float _gridMinX = 0.0f, _gridMinZ = 0.0f, _gridInvX = 0.0f, _gridInvZ = 0.0f;
    std::uint32_t _gridColumns = 1, _gridRows = 1;
    float _gridLastColumn = 0.0f, _gridLastRow = 0.0f; // the last cell's number along each axis
    std::vector<std::uint32_t> _cellStarts; // per cell, its span of _cellWalls
    std::vector<std::uint32_t> _cellWalls;
};

} // namespace game
