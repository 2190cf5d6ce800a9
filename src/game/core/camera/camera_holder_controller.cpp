#include "game/core/camera/camera_holder_controller.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "game/core/elements/wall_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// `p` within `room` of `centre`; `centre` itself when there is no room.
float keepWithin(float p, float centre, float room) {
    return room <= 0.0f ? centre : std::clamp(p, centre - room, centre + room);
}

} // namespace

CameraHolderController::CameraHolderController(int viewportWidth, int viewportHeight, float worldHeight,
                                               float minWorldWidth)
    : m_camera(viewportWidth, viewportHeight, worldHeight), m_worldHeight(worldHeight), m_minWorldWidth(minWorldWidth) {
    m_camera.setMinWorldWidth(minWorldWidth);
}

void CameraHolderController::SetFollowTarget(const engine::core::Node* target) {
    m_target = target;
    m_snap = true;
}

void CameraHolderController::SetConfiner(const BoxVolume* volume) {
    m_confiner = volume;
}

void CameraHolderController::SetFramedWalls(const WallController* walls) {
    m_walls = walls;
    if (!walls) {
        m_camera.setWorldHeight(m_worldHeight);
        m_camera.setMinWorldWidth(m_minWorldWidth);
    }
}

engine::Vector2 CameraHolderController::waveReach() const {
    // The wave's rest position moves the view as its offset does (see Update), and its sine adds up to `height`.
    const engine::Vector3 rest = m_wave.initialPos;
    return {std::abs(rest.x), std::abs(rest.z + rest.y) + std::abs(m_wave.height)};
}

void CameraHolderController::frameWalls(const BoxVolume& box) {
    const engine::Vector2 reach = waveReach();
    // The depth is shown whole, and the width too wherever the viewport is narrower than the walls' shape.
    m_camera.setWorldHeight(box.size.z + 2.0f * reach.y);
    m_camera.setMinWorldWidth(box.size.x + 2.0f * reach.x);
}

engine::Vector2 CameraHolderController::KeepInView(engine::Vector2 point, engine::Vector2 visible, const BoxVolume& box,
                                                   engine::Vector2 reach) {
    // The view's centre may go as far as leaves the box's far edge inside the view, the swing included.
    return {keepWithin(point.x, box.center.x, (visible.x - box.size.x) * 0.5f - reach.x),
            keepWithin(point.y, box.center.z, (visible.y - box.size.z) * 0.5f - reach.y)};
}

bool CameraHolderController::Shows(engine::Vector3 worldPosition, float margin) const {
    const engine::Vector2 offset = worldPosition.xz() - m_camera.centre();
    return std::abs(offset.x) <= m_camera.visibleWorldWidth() * 0.5f - margin &&
           std::abs(offset.y) <= m_camera.visibleWorldHeight() * 0.5f - margin;
}

engine::Vector2 CameraHolderController::Confine(engine::Vector2 point, engine::Vector2 visible,
                                                const BoxVolume& volume) {
    return {keepWithin(point.x, volume.center.x, (volume.size.x - visible.x) * 0.5f),
            keepWithin(point.y, volume.center.z, (volume.size.z - visible.y) * 0.5f)};
}

void CameraHolderController::Update(const engine::core::Time& time) {
    if (m_target) {
        const engine::Vector2 goal = m_target->worldPosition().xz();
        if (m_snap || m_damping <= 0.0f) {
            m_follow = goal;
            m_snap = false;
        } else {
            // The step and the damping hardly ever change, and neither does the blend they give.
            const auto dt = static_cast<float>(time.deltaTime);
            if (dt != m_blendStep || m_damping != m_blendDamping) {
                m_blendStep = dt;
                m_blendDamping = m_damping;
                m_blend = 1.0f - std::exp(-dt / m_damping);
            }
            m_follow += (goal - m_follow) * m_blend;
        }
    }
    BoxVolume framed;
    if (m_walls) {
        framed = m_walls->OuterBox();
        framed.size += engine::Vector3{2.0f * kWallMargin, 0.0f, 2.0f * kWallMargin};
        frameWalls(framed);
    }
    const engine::Vector2 visible{m_camera.visibleWorldWidth(), m_camera.visibleWorldHeight()};
    if (m_confiner)
        m_follow = Confine(m_follow, visible, *m_confiner);
    if (m_walls)
        m_follow = KeepInView(m_follow, visible, framed, waveReach());
    // Seen from above at a slant, raising the camera moves the view along +Z.
    const engine::Vector3 wave = m_wave.Update(time);
    m_camera.setCentre({m_follow.x + wave.x, m_follow.y + wave.z + wave.y});
}

} // namespace game
