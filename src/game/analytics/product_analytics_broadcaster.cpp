/*
 * Translates the manager's calls into calls on the product-analytics client, converting values to
 * JSON on the way. The constructor configures the client, initialises it and opens a session;
 * after that, notices from the session service set the platform property and end the session.
 */
#include "game/analytics/product_analytics_broadcaster.h"

#include "game/analytics/analytics_value_json.h"
#include "game/analytics/application_session_service.h"

#include <type_traits>

namespace game {

ProductAnalyticsBroadcaster::ProductAnalyticsBroadcaster(std::shared_ptr<engine::sdk::ProductAnalyticsClient> sdk,
                                                         const std::string& endpoint, const std::string& apiKey,
                                                         const ApplicationSessionService* sessions)
    : _sdk(std::move(sdk)) {
    _sdk->setServerUrl(endpoint);
    _sdk->enableLogging(true);
    _sdk->enableSessionEvents(true);
    _sdk->init(apiKey);
    _sdk->startSession();
    // The service pointer is used only here, to subscribe; without it neither SessionStart nor
    // SessionStop is triggered by the application.
    if (sessions) {
        _subscriptions.add(sessions->OnSessionStart().subscribe([this](const engine::rx::Unit&) { SessionStart(); }));
        _subscriptions.add(sessions->OnSessionStop().subscribe([this](const engine::rx::Unit&) { SessionStop(); }));
    }
}

void ProductAnalyticsBroadcaster::SendEvent(std::string_view key, const AnalyticsProperties& properties) {
    _sdk->logEvent(key, ToJson(properties));
}

void ProductAnalyticsBroadcaster::SetProperties(const AnalyticsProperties& properties) {
    _sdk->setUserProperties(ToJson(properties));
}

void ProductAnalyticsBroadcaster::SetProperty(std::string_view key, const AnalyticsValue& value) {
    // int32, float and bool keep their JSON type; int64, double and strings go as text, so an
    // int64 42 is sent as "42".
    const bool typed = std::holds_alternative<std::int32_t>(value) || std::holds_alternative<float>(value) ||
                       std::holds_alternative<bool>(value);
    _sdk->setUserProperty(key, typed ? ToJson(value) : engine::sdk::Json(ToText(value)));
}

void ProductAnalyticsBroadcaster::AddProperty(std::string_view key, const AnalyticsValue& value) {
    // Unlike in SetProperty, a bool counts as text here: true is sent as "true".
    const bool number = std::holds_alternative<std::int32_t>(value) || std::holds_alternative<float>(value);
    _sdk->addUserProperty(key, number ? ToJson(value) : engine::sdk::Json(ToText(value)));
}

void ProductAnalyticsBroadcaster::SessionStart() {
    // Resumes can come many times in a run; the flag lets only the first one send the platform.
    if (_isSeted)
        return;
    _isSeted = true;
    SetProperty(PLATFORM_PROPERTY, std::string(PLATFORM));
}

void ProductAnalyticsBroadcaster::SessionStop() {
    _sdk->endSession();
}

} // namespace game
