#pragma once
// A clock that tests move by hand: the time of day and the real time since start stay put until told.
#include "engine/core/clock.h"
#include "game/prefs/date_time.h"

#include <chrono>

namespace game::testing {

struct ManualClock final : engine::core::Clock {
    /// 2024-03-01 12:00:00 UTC, an arbitrary fixed day.
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} +
                                                std::chrono::hours{12};
    double realtime = 0.0;

    [[nodiscard]] std::chrono::system_clock::time_point utcNow() const override { return now; }
    [[nodiscard]] double realtimeSinceStartup() const override { return realtime; }
    /// The saved form of a moment: 100-ns ticks since 0001-01-01.
    [[nodiscard]] static long long ticksOf(std::chrono::system_clock::time_point t) {
        return DateTime::FromSystemTime(t).ticks;
    }
};

} // namespace game::testing
