#pragma once
// Where the game reads the time of day and the real time since start, so tests can move time by hand.
#include <chrono>

namespace engine::core {

/// Wall clock and real-time source.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current UTC time (the user may set the device clock back or forward).
    [[nodiscard]] virtual std::chrono::system_clock::time_point utcNow() const = 0;
    /// Real seconds since the application started, whatever the game's time scale.
    [[nodiscard]] virtual double realtimeSinceStartup() const = 0;
};

/// The system's clocks; real time counts from the construction of this object.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::chrono::system_clock::time_point utcNow() const override {
        return std::chrono::system_clock::now();
    }
    [[nodiscard]] double realtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace engine::core
