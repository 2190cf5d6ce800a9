#include "game/core/elements/wall_controller.h"

#include "game/core/elements/wall_element_view.h"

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

} // namespace game
