/*
 * Keeps a list of network and broadcaster pairs and passes each property or event to the entries
 * it concerns. Initialize fills in the product-analytics entry when a client was supplied; other
 * broadcasters register themselves through AddBroadcaster. Events and single properties are chosen
 * by network mask, while SetProperties and AddProperty ignore the mask and go by whether the
 * broadcaster also implements IAddPropertyAnalytics.
 */
#include "game/analytics/analytics_manager.h"

#include "game/analytics/application_session_service.h"
#include "game/analytics/product_analytics_broadcaster.h"

#include <spdlog/spdlog.h>

namespace game {

AnalyticsManager::AnalyticsManager(ProductAnalyticsSetup productAnalytics,
                                   std::shared_ptr<ApplicationSessionService> sessions)
    : _productAnalytics(std::move(productAnalytics)), _sessions(std::move(sessions)) {}

void AnalyticsManager::Initialize() {
    if (_productAnalytics.client)
        AddBroadcaster(AnalyticsNetwork::ProductAnalytics, std::make_shared<ProductAnalyticsBroadcaster>(
                                                               _productAnalytics.client, _productAnalytics.endpoint,
                                                               _productAnalytics.apiKey, _sessions.get()));
    // The callback captures this, so the subscription is kept in a member and Dispose ends it.
    // Broadcasters stay registered after Dispose.
    if (_sessions)
        _quitSubscription = _sessions->OnApplicationQuit().subscribe([this](const engine::rx::Unit&) { Quit(); });
}

void AnalyticsManager::Dispose() {
    _quitSubscription.dispose();
}

// Null is refused here, which lets the sending loops dereference every entry unchecked.
bool AnalyticsManager::AddBroadcaster(AnalyticsNetwork network, std::shared_ptr<IAnalyticsBroadcaster> broadcaster) {
    if (!broadcaster)
        return false;
    if (BroadcasterOf(network)) {
        spdlog::warn("A second analytics broadcaster for network {} is refused", static_cast<unsigned>(network));
        return false;
    }
    broadcasters.emplace_back(network, std::move(broadcaster));
    return true;
}

// Compares for equality, not by mask: a combined value such as 76 does not find the entry
// registered under 8.
IAnalyticsBroadcaster* AnalyticsManager::BroadcasterOf(AnalyticsNetwork network) const {
    for (const auto& [flag, broadcaster] : broadcasters)
        if (flag == network)
            return broadcaster.get();
    return nullptr;
}

void AnalyticsManager::SendProperty(AnalyticsNetwork networks, std::string_view key, const AnalyticsValue& value) {
    for (const auto& [flag, broadcaster] : broadcasters)
        if ((flag & networks) != AnalyticsNetwork::None)
            broadcaster->SetProperty(key, value);
}

// One shared flag is enough. With networks 76 (64 + 8 + 4), an entry under 8 gives 8 & 76 = 8 and
// is sent the event, while one under 32 gives 0 and is skipped. A requested network without a
// broadcaster is passed over silently.
void AnalyticsManager::SendEvent(AnalyticsNetwork networks, std::string_view key,
                                 const AnalyticsProperties& properties) {
    for (const auto& [flag, broadcaster] : broadcasters)
        if ((flag & networks) != AnalyticsNetwork::None)
            broadcaster->SendEvent(key, properties);
}

void AnalyticsManager::SetProperties(const AnalyticsProperties& properties) {
    for (const auto& [flag, broadcaster] : broadcasters)
        if (auto* keeper = dynamic_cast<IAddPropertyAnalytics*>(broadcaster.get()))
            keeper->SetProperties(properties);
}

void AnalyticsManager::AddProperty(std::string_view key, const AnalyticsValue& value) {
    for (const auto& [flag, broadcaster] : broadcasters)
        if (auto* keeper = dynamic_cast<IAddPropertyAnalytics*>(broadcaster.get()))
            keeper->AddProperty(key, value);
}

} // namespace game
