#pragma once
// What the health readout needs from health regeneration: the time until the next point comes back.
#include "engine/rx/observable.h"

#include <chrono>

namespace game {

class IHealthRegenerationTimer {
public:
    virtual ~IHealthRegenerationTimer() = default;
    /// The time to the next regenerated point: the current value at once on subscribe, then every change.
    [[nodiscard]] virtual engine::rx::Observable<std::chrono::milliseconds> TimeToNextHp() const = 0;
};

} // namespace game
