/*
 * Creates the local services for one run, gives three of them an event file each, and advances the
 * ad network and attribution from the frame stream.
 */
#include "game/platform/sdk_stand_ins.h"

namespace game {

SdkStandIns::SdkStandIns(const StandInSettings& settings, const std::filesystem::path& dataDir,
                         std::shared_ptr<const engine::core::Clock> clock, engine::rx::FrameStreams& frameStreams)
    : _eventsFolder(dataDir / SdkEventFiles::kFolder) {
    auto log = [&](const char* file) {
        return std::make_shared<engine::sdk::JsonLinesLog>(_eventsFolder / file, clock);
    };
    _adNetwork = std::make_shared<engine::sdk::AdNetwork>(settings.ads, clock, log(SdkEventFiles::kAds));
    _productAnalytics = std::make_shared<engine::sdk::ProductAnalyticsClient>(log(SdkEventFiles::kProductAnalytics));
    _attribution =
        std::make_shared<engine::sdk::AttributionClient>(settings.attribution, log(SdkEventFiles::kAttribution));
    _reachability = std::make_shared<engine::sdk::Reachability>(clock, settings.online);
    // Subscribed once the services exist. _pump is also the last member declared, so it is
    // destroyed first and no frame reaches a service already released. The handler captures this,
    // so the object must stay at its address.
    _pump = frameStreams.everyUpdate().subscribe([this](const long long&) {
        _adNetwork->update();
        _attribution->update();
    });
}

} // namespace game
