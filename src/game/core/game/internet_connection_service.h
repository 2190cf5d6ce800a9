#pragma once
// Answers whether the device can reach a network.
#include <functional>
#include <optional>

namespace game {

/// Network reachability as the game sees it: the device's answer (a probe of its network interfaces), unless a
/// fixed answer was set (an offline setting, or a test).
class InternetConnectionService {
public:
    /// Always `reachable`, until SetReachable changes it.
    explicit InternetConnectionService(bool reachable = true) : _forced(reachable) {}
    /// Asks `probe` each time (it answers whether the device has a network).
    explicit InternetConnectionService(std::function<bool()> probe) : _probe(std::move(probe)) {}

    /// True when any network (carrier data or local network) is reachable, false when none is.
    [[nodiscard]] bool HasInternetConnection() const;
    /// Sets what HasInternetConnection reports from now on.
    void SetReachable(bool reachable) { _forced = reachable; }

private:
    std::function<bool()> _probe;
    std::optional<bool> _forced;
};

} // namespace game
