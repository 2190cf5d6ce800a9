#pragma once
// The walls around the play area. Its node's scale is the level's map scale (set by the level set-up), so the
// walls, its children, grow and shrink with it.
#include "engine/core/node.h"
#include "engine/math/vector.h"
#include "game/core/elements/box_volume.h"

#include <string>
#include <vector>

namespace game {

class WallElementView;

class WallController final : public engine::core::Node {
public:
    WallController() : Node("Walls") {}

    /// Adds a wall as a child; walls keep the order of calls.
    WallElementView& AddWall(std::string name, engine::Vector3 localPosition, engine::Vector3 extent,
                             engine::Vector3 normal);
    /// Four walls enclosing [leftX, rightX] × [bottomZ, topZ] (at scale 1): left, right, bottom, top, each
    /// `thickness` thick, centred on its edge, with normals pointing inwards.
    void BuildBox(float leftX, float rightX, float bottomZ, float topZ, float thickness);

    /// The wall views in order.
    [[nodiscard]] const std::vector<WallElementView*>& Walls() const { return m_walls; }
    /// The world box the walls' outer faces enclose (x and z; y spans their height), at the current scale. A
    /// zero box at the controller's position when there are no walls.
    [[nodiscard]] BoxVolume OuterBox() const;

private:
    std::vector<WallElementView*> m_walls;
};

} // namespace game
