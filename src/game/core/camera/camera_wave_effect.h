#pragma once
// A gentle bob of the camera on the water: its height follows a sine of the game time.
#include "engine/math/vector.h"

namespace engine::core {
struct Time;
}

namespace game {

class CameraWaveEffect {
public:
    static constexpr float kDefaultHeight = 0.5f;
    static constexpr float kDefaultFrequency = 1.0f;

    /// Remembers `localPosition` as the rest position (the step "when it starts").
    void Start(engine::Vector3 localPosition) { initialPos = localPosition; }
    /// The local position for game time `t` seconds: (initial x, initial y + height × sin(t × frequency),
    /// initial z).
    [[nodiscard]] engine::Vector3 PositionAt(double t) const;
    /// Every frame: the position for the time's game time.
    [[nodiscard]] engine::Vector3 Update(const engine::core::Time& time) const;

    float height = kDefaultHeight;
    float frequency = kDefaultFrequency;
    engine::Vector3 initialPos{};
};

} // namespace game
