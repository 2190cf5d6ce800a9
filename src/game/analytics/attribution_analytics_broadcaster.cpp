/*
 * Connects the attribution client to the game's analytics in both directions. Construct starts the
 * client with this object as listener and registers it with the manager, after which SendEvent
 * forwards the listed events. When conversion data arrives, it is reduced to four user properties
 * and handed back through the manager to the networks that keep them. GameStatService holds the
 * flag that limits this to one time.
 */
#include "game/analytics/attribution_analytics_broadcaster.h"

#include "game/analytics/analytics_value_json.h"
#include "game/core/game/game_stat_service.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <stdexcept>

namespace game {
namespace {

/// The text of `key`, "Unknown" when absent; a key with no value is a failure.
std::string textOf(const nlohmann::json& object, const char* key) {
    // A missing key and a null value differ: the first yields "Unknown", the second throws and
    // makes the caller replace all four properties. Values that are not strings come back as their
    // JSON text, so 12 becomes "12".
    const auto it = object.find(key);
    if (it == object.end())
        return AttributionAnalyticsBroadcaster::UNKNOWN;
    if (it->is_null())
        throw std::runtime_error(std::string("\"") + key + "\" has no value");
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

AttributionAnalyticsBroadcaster::AttributionAnalyticsBroadcaster(std::shared_ptr<engine::sdk::AttributionClient> sdk,
                                                                 std::string devKey)
    : _sdk(std::move(sdk)), _devKey(std::move(devKey)) {}

AttributionAnalyticsBroadcaster::~AttributionAnalyticsBroadcaster() {
    // The client is shared and may outlive this object, so the raw listener pointer given in
    // Construct is cleared.
    if (_sdk)
        _sdk->setListener(nullptr);
}

void AttributionAnalyticsBroadcaster::Construct(std::shared_ptr<IAnalyticsManager> analyticsManager,
                                                std::shared_ptr<GameStatService> gameStatService) {
    // Both services are stored before the client starts, so a conversion callback arriving during
    // init or start already finds them.
    _analyticsManager = analyticsManager;
    _gameStatService = std::move(gameStatService);
    supportedEvents["Complete_level_5"] = "Complete_level_5";
    _sdk->setDebug(true);
    _sdk->init(_devKey, "", this);
    _sdk->start();
    if (analyticsManager)
        analyticsManager->AddBroadcaster(AnalyticsNetwork::Attribution, shared_from_this());
}

void AttributionAnalyticsBroadcaster::SendEvent(std::string_view name, const AnalyticsProperties& properties) {
    // Events without an entry in supportedEvents are dropped silently; the mapped value is the
    // name the client receives.
    const auto it = supportedEvents.find(std::string(name));
    if (it == supportedEvents.end())
        return;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(properties.size());
    // dump keeps JSON quoting: the text gold is sent as "gold" with its quotes, the number 5 as 5.
    for (const auto& [key, value] : properties)
        values.emplace_back(key, ToJson(value).dump());
    _sdk->sendEvent(it->second, values);
}

void AttributionAnalyticsBroadcaster::onConversionDataSuccess(const std::string& conversionData) {
    if (!_gameStatService || _gameStatService->IsUserInitialized())
        return;
    // Set before parsing, so later calls return at the check above even if this payload turns out
    // to be malformed or not an object.
    _gameStatService->SetIsUserInitialized(true);
    spdlog::info("{} onConversionDataSuccess: {}", LOG_TAG, conversionData);
    AnalyticsProperties properties;
    try {
        const nlohmann::json data = nlohmann::json::parse(conversionData);
        if (!data.is_object()) {
            spdlog::warn("{} ConversionData JSON == null", LOG_TAG);
            return;
        }
        const std::string status = textOf(data, "af_status");
        properties.emplace_back("af_status", status);
        // Only "Non-organic" reads the three details from the data; any other status fills them
        // with "Organic".
        for (const char* key : {"media_source", "campaign", "af_ad"})
            properties.emplace_back(key, status == NON_ORGANIC ? textOf(data, key) : std::string(ORGANIC));
    } catch (const std::exception& e) {
        spdlog::error("{} onConversionDataSuccess EXCEPTION: {}", LOG_TAG, e.what());
        // The exception may come after some properties were added, for instance af_status before a
        // null campaign; without clearing, those keys would appear twice.
        properties.clear();
        for (const char* key : {"af_status", "media_source", "campaign", "af_ad"})
            properties.emplace_back(key, std::string(UNKNOWN));
    }
    // The manager is held weakly and may be gone or never given; the properties are then dropped.
    if (auto manager = _analyticsManager.lock())
        manager->SetProperties(properties);
}

void AttributionAnalyticsBroadcaster::onConversionDataFail(const std::string& error) {
    spdlog::error("{} onConversionDataFail: {}", LOG_TAG, error);
}

void AttributionAnalyticsBroadcaster::onAppOpenAttribution(const std::string& attributionData) {
    spdlog::info("{} onAppOpenAttribution: {}", LOG_TAG, attributionData);
}

void AttributionAnalyticsBroadcaster::onAppOpenAttributionFailure(const std::string& error) {
    spdlog::error("{} onAppOpenAttributionFailure: {}", LOG_TAG, error);
}

} // namespace game
