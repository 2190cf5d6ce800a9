#pragma once
// The game's single door to analytics: one broadcaster per network, events fanned out by a network mask, user
// properties to every network that keeps them.
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/sdk/product_analytics_client.h"
#include "game/analytics/i_analytics_broadcaster.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ApplicationSessionService;

class AnalyticsManager final : public IAnalyticsManager,
                               public engine::di::IInitializable,
                               public engine::di::IDisposable {
public:
    /// What the product-analytics broadcaster is started with (from the settings).
    struct ProductAnalyticsSetup {
        std::shared_ptr<engine::sdk::ProductAnalyticsClient> client;
        std::string endpoint;
        std::string apiKey;
    };

    /// `sessions` may be null (no session events then).
    AnalyticsManager(ProductAnalyticsSetup productAnalytics, std::shared_ptr<ApplicationSessionService> sessions);

    using IAnalyticsManager::SendProperty;
    void SendProperty(AnalyticsNetwork networks, std::string_view key, const AnalyticsValue& value) override;
    void SendEvent(AnalyticsNetwork networks, std::string_view key, const AnalyticsProperties& properties) override;
    bool AddBroadcaster(AnalyticsNetwork network, std::shared_ptr<IAnalyticsBroadcaster> broadcaster) override;
    void SetProperties(const AnalyticsProperties& properties) override;
    /// Adds to a user property on every network that keeps them.
    void AddProperty(std::string_view key, const AnalyticsValue& value);

    /// Starts the product-analytics broadcaster and listens for the application's quit.
    void Initialize();
    void Dispose();
    /// The application quits: nothing to do, every event is already written.
    void Quit() {}

    void initialize() override { Initialize(); }
    void dispose() override { Dispose(); }

    /// The broadcaster of `network`, or null.
    [[nodiscard]] IAnalyticsBroadcaster* BroadcasterOf(AnalyticsNetwork network) const;

private:
    ProductAnalyticsSetup _productAnalytics;
    std::shared_ptr<ApplicationSessionService> _sessions;
    std::vector<std::pair<AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>>> broadcasters;
    engine::rx::Disposable _quitSubscription;
};

} // namespace game
