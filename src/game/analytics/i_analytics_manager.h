#pragma once
// Where the game's analytics events go: one call per event, to a set of networks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

/// Analytics networks an event is sent to; values combine as flags.
enum class AnalyticsNetwork : std::uint32_t {
    None = 0,
    SecondaryAnalytics = 4,
    ProductAnalytics = 8,
    Editor = 32,
    Attribution = 64,
};

constexpr AnalyticsNetwork operator|(AnalyticsNetwork a, AnalyticsNetwork b) noexcept {
    return static_cast<AnalyticsNetwork>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr AnalyticsNetwork operator&(AnalyticsNetwork a, AnalyticsNetwork b) noexcept {
    return static_cast<AnalyticsNetwork>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// Whether `networks` includes every flag of `flag`.
constexpr bool HasNetwork(AnalyticsNetwork networks, AnalyticsNetwork flag) noexcept {
    return (networks & flag) == flag;
}

/// The networks of the game's milestone events: secondary, product analytics and attribution (76).
namespace AnalyticsConstants {
inline constexpr AnalyticsNetwork Networks =
    AnalyticsNetwork::SecondaryAnalytics | AnalyticsNetwork::ProductAnalytics | AnalyticsNetwork::Attribution;
} // namespace AnalyticsConstants

/// One property value of an event.
using AnalyticsValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
/// An event's properties, in the order they were given.
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsBroadcaster;

/// Sends analytics events to the broadcasters of the networks asked for.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    /// One user property to the milestone networks (AnalyticsConstants::Networks).
    void SendProperty(std::string_view key, const AnalyticsValue& value) {
        SendProperty(AnalyticsConstants::Networks, key, value);
    }
    /// One user property to the broadcaster of each network in `networks`.
    virtual void SendProperty(AnalyticsNetwork networks, std::string_view key, const AnalyticsValue& value) = 0;
    /// Sends `eventName` with `properties` to the broadcaster of each network in `networks`.
    virtual void SendEvent(AnalyticsNetwork networks, std::string_view eventName,
                           const AnalyticsProperties& properties) = 0;
    /// Registers the broadcaster of `network`; false (and nothing changes) when that network has one already.
    virtual bool AddBroadcaster(AnalyticsNetwork network, std::shared_ptr<IAnalyticsBroadcaster> broadcaster) = 0;
    /// User properties to every broadcaster that takes them, whatever its network.
    virtual void SetProperties(const AnalyticsProperties& properties) = 0;
};

} // namespace game
