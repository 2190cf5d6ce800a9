#pragma once
// The product-analytics network: every event with its properties, the user properties, and the session's end when
// the application goes to the background.
#include "engine/rx/disposable.h"
#include "engine/sdk/product_analytics_client.h"
#include "game/analytics/i_analytics_broadcaster.h"

#include <memory>
#include <string>

namespace game {

class ApplicationSessionService;

class ProductAnalyticsBroadcaster final : public IAnalyticsBroadcaster, public IAddPropertyAnalytics {
public:
    static constexpr const char* PLATFORM_PROPERTY = "PlatformProperty";
    static constexpr const char* PLATFORM = "Android";

    /// Starts the client: endpoint, logging, session events, the API key, a first session. `sessions` may be null.
    ProductAnalyticsBroadcaster(std::shared_ptr<engine::sdk::ProductAnalyticsClient> sdk, const std::string& endpoint,
                                const std::string& apiKey, const ApplicationSessionService* sessions);

    void SendEvent(std::string_view key, const AnalyticsProperties& properties) override;
    void SetProperties(const AnalyticsProperties& properties) override;
    /// Ints, floats and bools as themselves, anything else as its text.
    void SetProperty(std::string_view key, const AnalyticsValue& value) override;
    /// Ints and floats as numbers, anything else (bools too) as its text.
    void AddProperty(std::string_view key, const AnalyticsValue& value) override;
    /// The first call sets "PlatformProperty"; later ones do nothing.
    void SessionStart();
    void SessionStop();

    [[nodiscard]] const std::shared_ptr<engine::sdk::ProductAnalyticsClient>& Instance() const { return _sdk; }

private:
    std::shared_ptr<engine::sdk::ProductAnalyticsClient> _sdk;
    bool _isSeted = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
