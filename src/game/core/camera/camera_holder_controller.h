#pragma once
// The game camera: a top-down view of the water that follows the boat, kept inside the level's confining box,
// with a gentle wave. The element factory makes it follow the boat through IFollowCamera; the game scene has it
// keep the level's walls in view.
#include "engine/math/vector.h"
#include "engine/render/camera2d.h"
#include "game/core/camera/camera_wave_effect.h"
#include "game/core/elements/follow_camera.h"

namespace engine::core {
class Node;
struct Time;
} // namespace engine::core

namespace game {

class WallController;

class CameraHolderController final : public IFollowCamera {
public:
    /// World units shown from the top to the bottom of the screen, and the width that always stays visible.
    static constexpr float kDefaultWorldHeight = 18.0f;
    static constexpr float kDefaultMinWorldWidth = 11.5f;
    /// Seconds the view takes to close most of the distance to the boat (0 follows rigidly).
    static constexpr float kDefaultDamping = 0.2f;
    /// Water shown beyond the walls' outer faces on each side when the walls are framed (world units).
    static constexpr float kWallMargin = 0.25f;

    CameraHolderController(int viewportWidth, int viewportHeight, float worldHeight = kDefaultWorldHeight,
                           float minWorldWidth = kDefaultMinWorldWidth);

    /// Follows `target`'s world position from now on (the first frame jumps to it); null stops following.
    void SetFollowTarget(const engine::core::Node* target) override;
    /// Keeps the view inside `volume` (x and z extents); null lifts the limit.
    void SetConfiner(const BoxVolume* volume) override;
    /// Keeps `walls`, and so the whole play area, in view: the view zooms out until their outer box, kWallMargin
    /// around it and the wave's reach fit the viewport, and follows the boat only as far as they stay in view.
    /// They must stay alive while set; null lifts it and brings back the zoom given at construction.
    void SetFramedWalls(const WallController* walls);

    /// Whether the view as last updated shows `worldPosition` with `margin` world units to spare on every side.
    [[nodiscard]] bool Shows(engine::Vector3 worldPosition, float margin) const override;

    /// Call when the window or render target is resized (pixels).
    void SetViewport(int width, int height) { SetViewport({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}); }
    /// The part of the screen the game is drawn in (pixels).
    void SetViewport(const engine::render::Rect& view) {
        m_camera.setViewportOrigin({view.x, view.y});
        m_camera.setViewport(static_cast<int>(view.w), static_cast<int>(view.h));
    }
    void SetDamping(float seconds) { m_damping = seconds; }
    /// Every frame (game time): moves towards the target, keeps inside the confiner, then adds the wave.
    void Update(const engine::core::Time& time);

    /// The camera that renders the game (and projects world points for the interface).
    [[nodiscard]] const engine::render::Camera2D& GameCamera() const { return m_camera; }
    [[nodiscard]] engine::render::Camera2D& Camera() { return m_camera; }
    [[nodiscard]] CameraWaveEffect& Wave() { return m_wave; }
    /// Where the view is centred before the wave (x, z).
    [[nodiscard]] engine::Vector2 FollowPoint() const { return m_follow; }
    [[nodiscard]] const engine::core::Node* FollowTarget() const { return m_target; }

    /// `point` moved just enough that a view of `visible` world units around it stays inside `volume`; the
    /// box's centre on an axis where the view is larger than the box.
    [[nodiscard]] static engine::Vector2 Confine(engine::Vector2 point, engine::Vector2 visible,
                                                 const BoxVolume& volume);
    /// `point` moved just enough that a view of `visible` world units around it, moved by up to `reach` either way
    /// on each axis, still shows all of `box` (x and z extents); the box's centre on an axis where it cannot.
    [[nodiscard]] static engine::Vector2 KeepInView(engine::Vector2 point, engine::Vector2 visible,
                                                    const BoxVolume& box, engine::Vector2 reach);

private:
    /// How far the wave moves the view from the follow point (x, z), at most.
    [[nodiscard]] engine::Vector2 waveReach() const;
    /// Zooms so that `box` (the walls with their margin) and the wave's reach fit the viewport.
    void frameWalls(const BoxVolume& box);

    engine::render::Camera2D m_camera;
    CameraWaveEffect m_wave;
    const engine::core::Node* m_target = nullptr;
    const BoxVolume* m_confiner = nullptr;
    const WallController* m_walls = nullptr;
    float m_worldHeight;
    float m_minWorldWidth;
    engine::Vector2 m_follow{};
    float m_damping = kDefaultDamping;
    float m_blendStep = -1.0f; // the step and damping m_blend was worked out for
    float m_blendDamping = -1.0f;
    float m_blend = 0.0f;
    bool m_snap = true;
};

} // namespace game
