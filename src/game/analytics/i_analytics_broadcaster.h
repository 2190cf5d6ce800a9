#pragma once
// One analytics network as the analytics manager sees it.
#include "game/analytics/i_analytics_manager.h"

#include <string_view>

namespace game {

class IAnalyticsBroadcaster {
public:
    virtual ~IAnalyticsBroadcaster() = default;
    virtual void SetProperty(std::string_view key, const AnalyticsValue& value) = 0;
    virtual void SendEvent(std::string_view key, const AnalyticsProperties& properties) = 0;
};

/// A network that keeps user properties.
class IAddPropertyAnalytics {
public:
    virtual ~IAddPropertyAnalytics() = default;
    /// Adds to a numeric user property (other values replace it).
    virtual void AddProperty(std::string_view key, const AnalyticsValue& value) = 0;
    virtual void SetProperties(const AnalyticsProperties& properties) = 0;
};

} // namespace game
