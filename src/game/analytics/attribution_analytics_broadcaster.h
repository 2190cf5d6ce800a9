#pragma once
// The attribution network: the few events it follows, and the install's attribution turned into user properties
// once per installation.
#include "engine/sdk/attribution_client.h"
#include "game/analytics/i_analytics_broadcaster.h"

#include <map>
#include <memory>
#include <string>

namespace game {

class GameStatService;

class AttributionAnalyticsBroadcaster final : public IAnalyticsBroadcaster,
                                              public engine::sdk::ConversionListener,
                                              public std::enable_shared_from_this<AttributionAnalyticsBroadcaster> {
public:
    static constexpr const char* LOG_TAG = "[Attribution]";
    static constexpr const char* UNKNOWN = "Unknown";
    static constexpr const char* ORGANIC = "Organic";
    static constexpr const char* NON_ORGANIC = "Non-organic";

    /// `devKey` comes from the settings; it is handed to the client and never logged.
    AttributionAnalyticsBroadcaster(std::shared_ptr<engine::sdk::AttributionClient> sdk, std::string devKey);
    ~AttributionAnalyticsBroadcaster() override;

    /// Starts the client and registers with the manager under Attribution (which then holds it). The broadcaster
    /// must be owned by a shared_ptr by then.
    void Construct(std::shared_ptr<IAnalyticsManager> analyticsManager,
                   std::shared_ptr<GameStatService> gameStatService);

    /// Only the events it follows ("Complete_level_5"), each value as its JSON text.
    void SendEvent(std::string_view name, const AnalyticsProperties& properties) override;
    /// Takes no user properties.
    void SetProperty(std::string_view, const AnalyticsValue&) override {}

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    std::shared_ptr<engine::sdk::AttributionClient> _sdk;
    std::string _devKey;
    std::map<std::string, std::string> supportedEvents;
    std::weak_ptr<IAnalyticsManager> _analyticsManager; // the manager holds this broadcaster
    std::shared_ptr<GameStatService> _gameStatService;
};

} // namespace game
