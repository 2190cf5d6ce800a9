/*
 * Derives the camera's bob from game time alone, with no phase kept between frames, so equal times
 * and settings give equal positions.
 */
#include "game/core/camera/camera_wave_effect.h"

#include "engine/core/time.h"

#include <cmath>

namespace game {

engine::Vector3 CameraWaveEffect::PositionAt(double t) const {
    const float wave = height * static_cast<float>(std::sin(t * static_cast<double>(frequency)));
    return {initialPos.x, initialPos.y + wave, initialPos.z};
}

engine::Vector3 CameraWaveEffect::Update(const engine::core::Time& time) const {
    return PositionAt(time.time);
}

} // namespace game
