/*
 * Answers whether a network is reachable from a forced value, a recent cached answer or a fresh
 * walk over the system's interfaces, in that order.
 */
#include "engine/sdk/reachability.h"

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine::sdk {

Reachability::Reachability(std::shared_ptr<const core::Clock> clock, std::optional<bool> forced, double recheckSeconds)
    : clock_(clock ? std::move(clock) : std::make_shared<core::SystemClock>()), forced_(forced),
      recheck_(recheckSeconds) {}

bool Reachability::isReachable() const {
    if (forced_)
        return *forced_;
    const double now = clock_->realtimeSinceStartup();
    // A reading below checkedAt_ also triggers a probe; otherwise a clock that went back would
    // keep the old answer until it had caught up again.
    if (!cached_ || now - checkedAt_ >= recheck_ || now < checkedAt_) {
        cached_ = systemReachable();
        checkedAt_ = now;
    }
    return *cached_;
}

bool Reachability::systemReachable() {
#if defined(__unix__) || defined(__APPLE__)
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // getifaddrs can list an interface that has no address.
        if (!it->ifa_addr)
            continue;
        const unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
#else
    return true;
#endif
}

} // namespace engine::sdk
