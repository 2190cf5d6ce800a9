/*
 * Maps between world X-Z and screen pixels with a single scale, ppu_, shared by both axes. The
 * constructor and the setters for viewport size, world height and minimum width end in
 * updateScale, so the scale stays in step with the fields it is derived from. Viewport sizes are
 * held to at least 1 and the world height above zero before that division.
 */
#include "engine/render/camera2d.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Camera2D::Camera2D(int viewportWidth, int viewportHeight, float worldHeight, Vector2 centre)
    : width_(std::max(viewportWidth, 1)), height_(std::max(viewportHeight, 1)),
      worldHeight_(worldHeight > 0.0f ? worldHeight : 1.0f), centre_(centre) {
    updateScale();
}

void Camera2D::setViewport(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    updateScale();
}

void Camera2D::setWorldHeight(float worldHeight) {
    worldHeight_ = worldHeight > 0.0f ? worldHeight : 1.0f;
    updateScale();
}

void Camera2D::setMinWorldWidth(float worldWidth) {
    minWorldWidth_ = std::max(worldWidth, 0.0f);
    updateScale();
}

void Camera2D::updateScale() {
    ppu_ = static_cast<float>(height_) / worldHeight_;
    // The smaller scale wins, so this can only zoom out: 800x600 pixels at height 10 give 60, a
    // minimum width of 20 gives 40, and 15 units of height become visible.
    if (minWorldWidth_ > 0.0f)
        ppu_ = std::min(ppu_, static_cast<float>(width_) / minWorldWidth_);
}

Vector2 Camera2D::worldToScreen(Vector2 xz) const {
    // Z is subtracted because screen y grows downwards.
    return {origin_.x + static_cast<float>(width_) * 0.5f + (xz.x - centre_.x) * ppu_,
            origin_.y + static_cast<float>(height_) * 0.5f - (xz.y - centre_.y) * ppu_};
}

Vector2 Camera2D::screenToWorldXZ(Vector2 screen) const {
    return {centre_.x + (screen.x - origin_.x - static_cast<float>(width_) * 0.5f) / ppu_,
            centre_.y - (screen.y - origin_.y - static_cast<float>(height_) * 0.5f) / ppu_};
}

Vector3 Camera2D::screenToWorld(Vector2 screen) const {
    return Vector3::fromXZ(screenToWorldXZ(screen));
}

Rect Camera2D::worldRectToScreen(Vector2 centreXZ, Vector2 sizeXZ) const {
    return Rect::centered(worldToScreen(centreXZ), {std::abs(sizeXZ.x) * ppu_, std::abs(sizeXZ.y) * ppu_});
}

// Tests a box grown by the radius, so a circle just off a corner may still pass.
bool Camera2D::isVisible(Vector2 xz, float radius) const {
    const float halfW = visibleWorldWidth() * 0.5f + radius;
    const float halfH = visibleWorldHeight() * 0.5f + radius;
    return std::abs(xz.x - centre_.x) <= halfW && std::abs(xz.y - centre_.y) <= halfH;
}

} // namespace engine::render
