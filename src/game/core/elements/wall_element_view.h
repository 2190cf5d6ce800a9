#pragma once
// One wall of the play area. Its local scale is its extent; its normal points into the play area.
#include "game/core/elements/base_element_view.h"

#include <string>

namespace game {

/// A wall. The factory reads Normal; the level set-up reads Size and Position after scaling the walls.
class WallElementView final : public BaseElementView {
public:
    /// A wall at `localPosition` (relative to its wall controller) whose extent is `extent` (its local scale).
    WallElementView(std::string name, engine::Vector3 localPosition, engine::Vector3 extent, engine::Vector3 normal,
                    std::string sprite = "wall");

    /// The inward normal.
    [[nodiscard]] engine::Vector3 Normal() const { return m_normal; }
    /// The local scale of the wall's own node (its extent before the controller's scale).
    [[nodiscard]] engine::Vector3 Size() const { return scale; }
    /// The world position of the wall's own node.
    [[nodiscard]] engine::Vector3 Position() const { return worldPosition(); }

private:
    engine::Vector3 m_normal;
};

/// The spelling the level set-up code has always used for the wall view.
using WallElementVIew = WallElementView;

} // namespace game
