#pragma once
// Settings of the three services the game talks to (ad network, product analytics, attribution): the keys, ad
// units and endpoint shipped in the configuration, and the behaviour of the local stand-ins that a player or a
// test may set in the data folder. A broken file or value is logged with the file and JSON pointer and its
// default is used; the keys themselves are never logged.
#include "engine/sdk/ad_network.h"
#include "engine/sdk/attribution_client.h"
#include "game/ads_manager/mediation/mediation_data.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// assets/config/sdk.json.
struct SdkSettings {
    static constexpr const char* kFileName = "sdk.json";

    MediationData ads;
    /// Seconds the reload pass waits after an answer before it may ask again (at least 2 in effect).
    float reloadRewardsTimeInterval = 2.0f;
    float reloadInterstitialTimeInterval = 2.0f;
    std::string productAnalyticsApiKey;
    std::string productAnalyticsEndpoint;
    std::string attributionDevKey;
};

/// The stand-ins' behaviour, from sdk_stand_ins.json in the data folder (absent: the defaults).
struct StandInSettings {
    static constexpr const char* kFileName = "sdk_stand_ins.json";

    /// A forced network state; none asks the operating system.
    std::optional<bool> online;
    engine::sdk::AdNetworkBehaviour ads;
    engine::sdk::AttributionBehaviour attribution;
};

/// Where the event files go, under the data folder.
struct SdkEventFiles {
    static constexpr const char* kFolder = "events";
    static constexpr const char* kProductAnalytics = "product_analytics.jsonl";
    static constexpr const char* kAttribution = "attribution.jsonl";
    static constexpr const char* kAds = "ads.jsonl";
};

[[nodiscard]] SdkSettings loadSdkSettings(const std::filesystem::path& configDir);
/// The stand-ins' behaviour from `dataDir`'s file, or `withoutFile` when there is none to read.
[[nodiscard]] StandInSettings loadStandInSettings(const std::filesystem::path& dataDir,
                                                  const StandInSettings& withoutFile = {});
/// Parses the stand-in settings from `text` (`fileName` names it in messages).
[[nodiscard]] StandInSettings parseStandInSettings(const std::string& text, const std::string& fileName);

} // namespace game
