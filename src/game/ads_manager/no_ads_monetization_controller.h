#pragma once
// The build without an ad network: every request is answered at once as if the player watched it to the end, so
// reward offers still work; each request is logged.
#include "game/ads_manager/i_monetization_controller.h"

#include <spdlog/spdlog.h>

namespace game {

class NoAdsMonetizationController final : public IMonetizationController {
public:
    void ShowInterstitial(DoneCallback onDone, std::string reason, std::optional<AnalyticsProperties>) override {
        spdlog::info("[MonetizationController] No ad network; interstitial '{}' skipped", reason);
        ++_requests;
        if (onDone) onDone(true);
    }
    void ShowRewardedVideo(DoneCallback onDone, std::string reason, std::optional<AnalyticsProperties>) override {
        spdlog::info("[MonetizationController] No ad network; rewarded video '{}' granted", reason);
        ++_requests;
        if (onDone) onDone(true);
    }
    /// Requests answered so far.
    [[nodiscard]] int requests() const { return _requests; }

private:
    int _requests = 0;
};

} // namespace game
