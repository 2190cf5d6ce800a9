/*
 * Creates the walls as child nodes and measures the box around them. The child list owns the
 * walls, while m_walls keeps plain pointers to them in order of creation for OuterBox to walk.
 * Positions and extents go in as local values and are read back as world values, so the
 * controller's scale shows up in the measured box.
 */
#include "game/core/elements/wall_controller.h"

#include "game/core/elements/wall_element_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

WallElementView& WallController::AddWall(std::string name, engine::Vector3 localPosition, engine::Vector3 extent,
                                         engine::Vector3 normal) {
    auto& wall = emplaceChild<WallElementView>(std::move(name), localPosition, extent, normal);
    m_walls.push_back(&wall);
    return wall;
}

void WallController::BuildBox(float leftX, float rightX, float bottomZ, float topZ, float thickness) {
    const float width = rightX - leftX;
    const float depth = topZ - bottomZ;
    const float midX = (leftX + rightX) * 0.5f;
    const float midZ = (bottomZ + topZ) * 0.5f;
    AddWall("LeftWall", {leftX, 0.0f, midZ}, {thickness, 1.0f, depth}, {1.0f, 0.0f, 0.0f});
    AddWall("RightWall", {rightX, 0.0f, midZ}, {thickness, 1.0f, depth}, {-1.0f, 0.0f, 0.0f});
    AddWall("BottomWall", {midX, 0.0f, bottomZ}, {width, 1.0f, thickness}, {0.0f, 0.0f, 1.0f});
    AddWall("TopWall", {midX, 0.0f, topZ}, {width, 1.0f, thickness}, {0.0f, 0.0f, -1.0f});
}

// For BuildBox(-2, 2, -3, 3, 0.5) at scale 1 and the origin, each wall reaches 0.25 past its edge,
// so the result is 4.5 wide in x and 6.5 deep in z.
BoxVolume WallController::OuterBox() const {
    if (m_walls.empty())
        return {worldPosition(), {}};
    // Starting from inverted extremes lets the first wall replace every bound.
    constexpr float kFar = std::numeric_limits<float>::max();
    engine::Vector3 low{kFar, kFar, kFar};
    engine::Vector3 high{-kFar, -kFar, -kFar};
    for (const WallElementView* wall : m_walls) {
        const engine::Vector3 centre = wall->worldPosition();
        const engine::Vector3 scale = wall->worldScale();
        // A mirrored, negative scale would otherwise swap a wall's low and high faces.
        const engine::Vector3 half{std::abs(scale.x) * 0.5f, std::abs(scale.y) * 0.5f, std::abs(scale.z) * 0.5f};
        low = {std::min(low.x, centre.x - half.x), std::min(low.y, centre.y - half.y),
               std::min(low.z, centre.z - half.z)};
        high = {std::max(high.x, centre.x + half.x), std::max(high.y, centre.y + half.y),
                std::max(high.z, centre.z + half.z)};
    }
    return {(low + high) * 0.5f, high - low};
}

} // namespace game
