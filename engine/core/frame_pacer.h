#pragma once
// Frame pacing for a windowed loop whose presentation does not wait for the display (vsync missing, refused or
// ineffective): after each frame it tells how long to sleep so frames come no faster than the target rate. When
// presenting already waits for the display, frames take a full period and no sleep is asked for.
#include <cstdint>

namespace engine::core {

class FramePacer {
public:
    /// Rate used when the display does not report one.
    static constexpr int kFallbackHz = 60;

    /// Paces to `displayHz` (kFallbackHz when 0 or less), no faster than `capHz` when that is above 0.
    explicit FramePacer(int displayHz = 0, int capHz = 0);

    /// Seconds per frame at the chosen rate.
    [[nodiscard]] double period() const { return period_; }
    [[nodiscard]] int rateHz() const { return rateHz_; }

    /// Called when a frame has been presented, with the current time in seconds (any steady clock). Returns the
    /// seconds to sleep before the next frame (0 when the frame already took a period or more). Deadlines follow
    /// one another a period apart, so short sleeps do not add up to a slower rate; after a stall the schedule
    /// starts again from now instead of rushing frames to catch up.
    double frameDone(double nowSeconds);

private:
    int rateHz_;
    double period_;
    double nextDeadline_ = -1.0;
};

} // namespace engine::core
