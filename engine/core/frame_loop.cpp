#include "engine/core/frame_loop.h"

#include "engine/core/scene_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::core {

namespace {

// Real time arrives as sums of doubles (e.g. three 1/180 s frames); this absorbs their rounding so that time
// adding up to exactly N steps runs N steps.
constexpr double kStepTolerance = 1e-9;

} // namespace

FrameLoop::FrameLoop(int maxStepsPerAdvance) : maxSteps_(maxStepsPerAdvance) {
    if (maxStepsPerAdvance < 1)
        throw std::invalid_argument("FrameLoop needs at least one step per advance");
}

void FrameLoop::setStepCallback(std::function<void(const Time&)> step) {
    onStep_ = std::move(step);
}

void FrameLoop::setRenderCallback(std::function<void(double alpha)> render) {
    onRender_ = std::move(render);
}

void FrameLoop::setTimeScale(double scale) {
    time_.timeScale = scale > 0.0 ? scale : 0.0;
}

void FrameLoop::step() {
    time_.step();
    if (scenes_ != nullptr)
        scenes_->update();
    if (onStep_)
        onStep_(time_);
}

void FrameLoop::render() {
    if (onRender_ && !quit_)
        onRender_(std::clamp(accumulator_ / Time::fixedDeltaTime, 0.0, 1.0));
}

int FrameLoop::advance(double realSeconds) {
    if (quit_)
        return 0;
    constexpr double dt = Time::fixedDeltaTime;
    accumulator_ += realSeconds > 0.0 ? realSeconds : 0.0;
    int steps = 0;
    while (accumulator_ + kStepTolerance >= dt && steps < maxSteps_ && !quit_) {
        step();
        accumulator_ = std::max(0.0, accumulator_ - dt);
        ++steps;
    }
    // Clamped (or quit): keep only the fraction of a step, the rest of the backlog is dropped.
    if (accumulator_ + kStepTolerance >= dt) {
        accumulator_ = std::max(0.0, accumulator_ - dt * std::floor((accumulator_ + kStepTolerance) / dt));
    }
    render();
    return steps;
}

int FrameLoop::runSteps(int steps, bool renderLast) {
    int ran = 0;
    while (ran < steps && !quit_) {
        step();
        ++ran;
    }
    if (renderLast && ran > 0)
        render();
    return ran;
}

} // namespace engine::core
