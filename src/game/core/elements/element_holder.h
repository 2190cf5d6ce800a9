#pragma once
// The game scene's anchor for the level's things: the parent of every element and booster view, where the boat
// starts, the walls and the play-area bounds. Built in code from ElementHolderSettings.
#include "engine/math/vector.h"
#include "game/core/elements/animation_curve.h"
#include "game/core/elements/box_volume.h"

#include <memory>

namespace engine::core {
class Node;
}

namespace game {

class WallController;

/// Where the play area is at map scale 1.
struct ElementHolderSettings {
    float leftX = -5.0f;
    float rightX = 5.0f;
    float bottomZ = -8.0f;
    float topZ = 8.0f;
    /// Thickness of the four walls around the bounds.
    float wallThickness = 0.5f;
    /// Where the boat's view is placed.
    engine::Vector3 playerPosition{0.0f, 0.0f, 0.0f};
    /// Map scale -> play-area extent across X and along Z (the camera's confining box); default: the bounds'
    /// extent times the map scale (up to scale 4).
    AnimationCurve xScaleCurve;
    AnimationCurve yScaleCurve;
};

/// Holds the scene nodes it builds: a root (the element target, parent of the element views) with the player
/// position and the wall controller (four walls along the bounds) as children.
class ElementHolder {
public:
    /// Builds its nodes under `parent` when given (the parent's tree owns them), else under a root of its own.
    /// The bounds must satisfy leftX < rightX and bottomZ < topZ (std::invalid_argument otherwise).
    explicit ElementHolder(const ElementHolderSettings& settings = {}, engine::core::Node* parent = nullptr);
    ~ElementHolder();
    ElementHolder(const ElementHolder&) = delete;
    ElementHolder& operator=(const ElementHolder&) = delete;

    /// Parent of every element and booster view.
    [[nodiscard]] engine::core::Node& ElementTargetTransform() const { return *m_root; }
    /// Where the boat's view is placed.
    [[nodiscard]] engine::core::Node& PlayerPosition() const { return *m_playerPosition; }
    [[nodiscard]] game::WallController& WallController() const { return *m_wallController; }
    [[nodiscard]] const AnimationCurve& XScaleCurve() const { return m_settings.xScaleCurve; }
    [[nodiscard]] const AnimationCurve& YScaleCurve() const { return m_settings.yScaleCurve; }
    [[nodiscard]] float TopZ() const { return m_settings.topZ; }
    [[nodiscard]] float BottomZ() const { return m_settings.bottomZ; }
    [[nodiscard]] float LeftX() const { return m_settings.leftX; }
    [[nodiscard]] float RightX() const { return m_settings.rightX; }
    /// The box that confines the follow camera; the level set-up sets its size for each level.
    [[nodiscard]] BoxVolume& BoxCollider() { return m_boxCollider; }
    [[nodiscard]] const BoxVolume& BoxCollider() const { return m_boxCollider; }

private:
    ElementHolderSettings m_settings;
    std::unique_ptr<engine::core::Node> m_ownRoot;
    engine::core::Node* m_root;
    engine::core::Node* m_playerPosition;
    game::WallController* m_wallController;
    BoxVolume m_boxCollider;
};

} // namespace game
