#include "engine/core/frame_pacer.h"

#include <algorithm>

namespace engine::core {

FramePacer::FramePacer(int displayHz, int capHz) {
    int rate = displayHz > 0 ? displayHz : kFallbackHz;
    if (capHz > 0)
        rate = std::min(rate, capHz);
    rateHz_ = rate;
    period_ = 1.0 / static_cast<double>(rate);
}

double FramePacer::frameDone(double nowSeconds) {
    // First frame, or one that ran late by a whole period or more: the schedule starts again from now.
    if (nextDeadline_ < 0.0 || nowSeconds > nextDeadline_ + period_) {
        nextDeadline_ = nowSeconds + period_;
        return 0.0;
    }
    const double wait = std::max(0.0, nextDeadline_ - nowSeconds);
    nextDeadline_ += period_;
    return wait;
}

} // namespace engine::core
