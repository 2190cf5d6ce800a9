#pragma once
// Simulation time of the fixed-step loop. Owned by FrameLoop; systems read it through `const Time&`.
#include <cstdint>

namespace engine::core {

struct Time {
    /// Length of one simulation step in seconds.
    static constexpr double fixedDeltaTime = 1.0 / 60.0;

    double deltaTime = 0.0;         ///< Scaled seconds of the current step (fixedDeltaTime * timeScale).
    double unscaledDeltaTime = 0.0; ///< Real seconds of the current step (fixedDeltaTime once a step ran).
    double timeScale = 1.0;         ///< Multiplier for scaled time; 0 freezes it (see FrameLoop::setTimeScale).
    double time = 0.0;              ///< Sum of deltaTime over all steps.
    double unscaledTime = 0.0;      ///< frameCount * fixedDeltaTime.
    std::uint64_t frameCount = 0;   ///< Steps run so far.

    /// Advances by one fixed step at the current time scale.
    constexpr void step() {
        ++frameCount;
        unscaledDeltaTime = fixedDeltaTime;
        deltaTime = fixedDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime = static_cast<double>(frameCount) * fixedDeltaTime;
    }
};

} // namespace engine::core
