#pragma once
// The game's door to advertisements: a rewarded video or an interstitial, then a callback with the outcome.
#include "game/analytics/i_analytics_manager.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

/// Shows advertisements for the reward offers and reports back through the caller's callback.
class IMonetizationController {
public:
    /// Receives true only when an interstitial was shown to its end or a rewarded video granted its reward.
    using DoneCallback = std::function<void(bool)>;

    virtual ~IMonetizationController() = default;

    /// Shows an interstitial (waiting a while for one to load), then calls `onDone`. `reason` names the placement
    /// in the analytics report; `additionalAnalyticsParameters` are appended to it (keys other than "result" and
    /// "reason").
    virtual void ShowInterstitial(DoneCallback onDone, std::string reason,
                                  std::optional<AnalyticsProperties> additionalAnalyticsParameters) = 0;
    /// Shows a rewarded video, then calls `onDone` with whether the reward was earned; with no video ready it calls
    /// back with false, online or not. `parameters` as for ShowInterstitial.
    virtual void ShowRewardedVideo(DoneCallback onDone, std::string reason,
                                   std::optional<AnalyticsProperties> parameters) = 0;
};

} // namespace game
