#pragma once
// Fixed-step main loop: real time goes into an accumulator and is spent in 1/60 s simulation steps, followed by
// one render that receives how far the next step has progressed (for interpolation).
#include "engine/core/time.h"

#include <functional>

namespace engine::core {

class SceneManager;

class FrameLoop {
public:
    /// Steps one advance() may run; beyond that the backlog is dropped so a long stall cannot snowball.
    static constexpr int kDefaultMaxStepsPerAdvance = 8;

    explicit FrameLoop(int maxStepsPerAdvance = kDefaultMaxStepsPerAdvance);

    /// One simulation step: the game runs its systems, frame streams and tasks here.
    void setStepCallback(std::function<void(const Time&)> step);
    /// Called once per advance() with alpha in [0, 1): the fraction of a step left in the accumulator.
    void setRenderCallback(std::function<void(double alpha)> render);
    /// Scenes whose update() runs at the start of every step, before the step callback (nullptr detaches).
    void attachScenes(SceneManager* scenes) { scenes_ = scenes; }

    /// Adds `realSeconds` (negative or NaN counts as 0) and runs every whole step that fits, at most
    /// maxStepsPerAdvance(), then renders once. Returns the number of steps run.
    int advance(double realSeconds);
    /// Headless: runs exactly `steps` steps without touching the accumulator; renders once after the last step
    /// when `renderLast` is set. Returns the number of steps run (fewer if a step requests quit).
    int runSteps(int steps, bool renderLast = false);

    /// Sets the scale used from the next step on; negative or NaN values become 0.
    void setTimeScale(double scale);
    [[nodiscard]] const Time& time() const { return time_; }
    /// Real seconds waiting to be simulated, always below one step after advance() returns.
    [[nodiscard]] double accumulator() const { return accumulator_; }
    [[nodiscard]] int maxStepsPerAdvance() const { return maxSteps_; }

    /// Stops the loop: no further steps or renders, including the rest of the current advance().
    void requestQuit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

private:
    void step();
    void render();

    Time time_;
    double accumulator_ = 0.0;
    int maxSteps_;
    bool quit_ = false;
    SceneManager* scenes_ = nullptr;
    std::function<void(const Time&)> onStep_;
    std::function<void(double)> onRender_;
};

} // namespace engine::core
