#pragma once
// The local stand-ins of the ad network, product analytics and attribution, and the device's reachability, for
// one run: made from the stand-in settings, writing their event files in the data folder, and stepped once per
// frame (their answers arrive on the game's thread).
#include "engine/core/clock.h"
#include "engine/rx/disposable.h"
#include "engine/rx/frame_streams.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/product_analytics_client.h"
#include "engine/sdk/reachability.h"
#include "game/platform/sdk_settings.h"

#include <filesystem>
#include <memory>

namespace game {

class SdkStandIns {
public:
    /// Event files go to `dataDir`/events. `frameStreams` must outlive this object.
    SdkStandIns(const StandInSettings& settings, const std::filesystem::path& dataDir,
                std::shared_ptr<const engine::core::Clock> clock, engine::rx::FrameStreams& frameStreams);

    [[nodiscard]] const std::shared_ptr<engine::sdk::AdNetwork>& AdNetwork() const { return _adNetwork; }
    [[nodiscard]] const std::shared_ptr<engine::sdk::ProductAnalyticsClient>& ProductAnalytics() const {
        return _productAnalytics;
    }
    [[nodiscard]] const std::shared_ptr<engine::sdk::AttributionClient>& Attribution() const { return _attribution; }
    [[nodiscard]] const std::shared_ptr<engine::sdk::Reachability>& Reachability() const { return _reachability; }
    /// The folder of the event files.
    [[nodiscard]] const std::filesystem::path& EventsFolder() const { return _eventsFolder; }

private:
    std::filesystem::path _eventsFolder;
    std::shared_ptr<engine::sdk::AdNetwork> _adNetwork;
    std::shared_ptr<engine::sdk::ProductAnalyticsClient> _productAnalytics;
    std::shared_ptr<engine::sdk::AttributionClient> _attribution;
    std::shared_ptr<engine::sdk::Reachability> _reachability;
    engine::rx::ScopedDisposable _pump;
};

} // namespace game
