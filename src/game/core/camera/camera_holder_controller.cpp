#include "game/core/camera/camera_holder_controller.h"

#include "engine/core/node.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace game {

CameraHolderController::CameraHolderController(int viewportWidth, int viewportHeight, float worldHeight,
                                               float minWorldWidth)
    : m_camera(viewportWidth, viewportHeight, worldHeight) {
    m_camera.setMinWorldWidth(minWorldWidth);
}

void CameraHolderController::SetFollowTarget(const engine::core::Node* target) {
    m_target = target;
    m_snap = true;
}

void CameraHolderController::SetConfiner(const BoxVolume* volume) {
    m_confiner = volume;
}

engine::Vector2 CameraHolderController::Confine(engine::Vector2 point, engine::Vector2 visible,
                                                const BoxVolume& volume) {
    const auto axis = [](float p, float half, float centre, float extent) {
        const float room = extent * 0.5f - half;
        return room <= 0.0f ? centre : std::clamp(p, centre - room, centre + room);
    };
    return {axis(point.x, visible.x * 0.5f, volume.center.x, volume.size.x),
            axis(point.y, visible.y * 0.5f, volume.center.z, volume.size.z)};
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
    if (m_confiner)
        m_follow = Confine(m_follow, {m_camera.visibleWorldWidth(), m_camera.visibleWorldHeight()}, *m_confiner);
    // Seen from above at a slant, raising the camera moves the view along +Z.
    const engine::Vector3 wave = m_wave.Update(time);
    m_camera.setCentre({m_follow.x + wave.x, m_follow.y + wave.z + wave.y});
}

} // namespace game
