#pragma once
// The ad network's keys for one platform: the SDK key and the ad unit of each format.
#include <string>

namespace game {

struct MediationData {
    std::string sdkKey;
    std::string interstitialKey;
    std::string rewardedKey;
    std::string bannerKey;
};

} // namespace game
