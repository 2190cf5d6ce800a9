#pragma once
// The game time that one frame of the systems stands for: the fixed step times the frame's time scale. What counts
// game time this way stands still while an advertisement freezes time, and a run stays the same for the same
// inputs.
#include "engine/core/frame_loop.h"
#include "engine/di/container.h"
#include "game/core/ecs/systems/movement/fixed_step.h"

#include <memory>

namespace game {

class ScaledFrameStep {
public:
    /// Takes the frame loop from `container`; without one every frame counts a whole step.
    void Construct(engine::di::Container& container) { _loop = container.tryResolve<engine::core::FrameLoop>(); }

    /// Seconds of game time in the current frame: kFixedStep at the normal pace, 0 while time is frozen.
    [[nodiscard]] float Seconds() const {
        if (!_loop)
            return kFixedStep;
        const engine::core::Time& time = _loop->time();
        return kFixedStep * static_cast<float>(time.deltaTime / engine::core::Time::fixedDeltaTime);
    }

private:
    std::shared_ptr<const engine::core::FrameLoop> _loop;
};

} // namespace game
