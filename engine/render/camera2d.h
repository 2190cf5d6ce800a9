#pragma once
// Orthographic top-down camera over the water plane: world X goes right on screen, world +Z goes up.
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::render {

/// Maps world X-Z to screen pixels. It shows `worldHeight` world units from the top to the bottom of the viewport
/// around `centre`; when a minimum visible width is set and the viewport is too narrow for it, it zooms out
/// until that width fits. Resizing keeps the centre and the visible height (or width), never the pixel scale.
class Camera2D {
public:
    /// `centre` is the world point (x, z) at the middle of the viewport. Non-positive sizes are treated as 1.
    Camera2D(int viewportWidth, int viewportHeight, float worldHeight, Vector2 centre = {});

    /// Call when the window or render target is resized.
    void setViewport(int width, int height);
    /// Where the viewport's top-left corner is on the screen (pixels; (0, 0) by default): the view can leave a
    /// band of the screen to other things.
    void setViewportOrigin(Vector2 origin) { origin_ = origin; }
    [[nodiscard]] Vector2 viewportOrigin() const { return origin_; }
    /// The viewport on the screen.
    [[nodiscard]] Rect viewportRect() const {
        return {origin_.x, origin_.y, static_cast<float>(width_), static_cast<float>(height_)};
    }
    void setWorldHeight(float worldHeight);
    /// World width that must stay visible however narrow the viewport is; 0 turns it off.
    void setMinWorldWidth(float worldWidth);
    void setCentre(Vector2 centreXZ) { centre_ = centreXZ; }

    [[nodiscard]] Vector2 centre() const { return centre_; }
    [[nodiscard]] int viewportWidth() const { return width_; }
    [[nodiscard]] int viewportHeight() const { return height_; }
    /// Screen pixels per world unit.
    [[nodiscard]] float pixelsPerUnit() const { return ppu_; }
    [[nodiscard]] float visibleWorldWidth() const { return static_cast<float>(width_) / ppu_; }
    [[nodiscard]] float visibleWorldHeight() const { return static_cast<float>(height_) / ppu_; }

    /// Screen position of the world point (x, z); `world.y` is the height and is ignored.
    [[nodiscard]] Vector2 worldToScreen(Vector3 world) const { return worldToScreen(world.xz()); }
    /// Screen position of the water-plane point whose x is world X and whose y is world Z.
    [[nodiscard]] Vector2 worldToScreen(Vector2 xz) const;
    /// The water-plane point (y = 0) under screen position `screen`.
    [[nodiscard]] Vector3 screenToWorld(Vector2 screen) const;
    /// Same as screenToWorld, as (x, z).
    [[nodiscard]] Vector2 screenToWorldXZ(Vector2 screen) const;
    /// World length to pixels and back.
    [[nodiscard]] float worldToScreenLength(float units) const { return units * ppu_; }
    [[nodiscard]] float screenToWorldLength(float pixels) const { return pixels / ppu_; }
    /// Screen rectangle of a world-space box centred at (x, z) with `sizeXZ` world units.
    [[nodiscard]] Rect worldRectToScreen(Vector2 centreXZ, Vector2 sizeXZ) const;
    /// On-screen clockwise angle for a node turned `rotationYDeg` about +Y (which turns +Z towards +X, i.e.
    /// clockwise as seen from above): the two are equal, this names the convention.
    [[nodiscard]] static constexpr float screenRotation(float rotationYDeg) { return rotationYDeg; }
    /// True when the world point (x, z) with a margin of `radius` units may be on screen.
    [[nodiscard]] bool isVisible(Vector2 xz, float radius = 0.0f) const;

private:
    void updateScale();

    int width_;
    int height_;
    float worldHeight_;
    float minWorldWidth_ = 0.0f;
    Vector2 centre_;
    Vector2 origin_{};
    float ppu_ = 1.0f;
};

} // namespace engine::render
