#pragma once
// Answers whether the device can reach a network.

namespace game {

/// Network reachability as the game sees it. The desktop build has no reachability probe of its own, so it
/// reports a connection unless it was told otherwise (an offline setting of the host, or a test).
class InternetConnectionService {
public:
    /// `reachable`: the state reported until SetReachable changes it.
    explicit InternetConnectionService(bool reachable = true) : _reachable(reachable) {}

    /// True when any network (carrier data or local network) is reachable, false when none is.
    [[nodiscard]] bool HasInternetConnection() const;
    /// Sets what HasInternetConnection reports from now on.
    void SetReachable(bool reachable) { _reachable = reachable; }

private:
    bool _reachable;
};

} // namespace game
