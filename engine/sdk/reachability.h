#pragma once
// Whether the device can reach a network: asks the operating system for a network interface that is up and is
// not the loopback one. A forced answer (offline or online) can replace the probe, for tests and for players
// who want the game to behave as if offline.
#include "engine/core/clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine::sdk {

class Reachability {
public:
    /// Answers from the system at most once per `recheckSeconds` of real time (the probe walks every interface).
    /// `forced`: the fixed answer instead of the system's (none: ask the system).
    explicit Reachability(std::shared_ptr<const core::Clock> clock, std::optional<bool> forced = std::nullopt,
                          double recheckSeconds = 1.0);

    /// True when a non-loopback interface is up (or the forced answer).
    [[nodiscard]] bool isReachable() const;
    /// Replaces the forced answer; none goes back to the system's.
    void force(std::optional<bool> reachable) { forced_ = reachable; }
    [[nodiscard]] std::optional<bool> forced() const { return forced_; }
    /// What the system says right now, uncached.
    [[nodiscard]] static bool systemReachable();

private:
    std::shared_ptr<const core::Clock> clock_;
    std::optional<bool> forced_;
    double recheck_;
    mutable double checkedAt_ = 0.0;
    mutable std::optional<bool> cached_;
};

} // namespace engine::sdk
