#pragma once
// The mediation adapter's rewarded videos: one pending show at a time, the SDK's callbacks turned into
// RewardedVideoResult answers, and a new ad requested after a failed load, a closed video or a failed display.
#include "game/ads_manager/ads_results.h"
#include "game/ads_manager/mediation/mediation_ad_handler.h"

#include <list>

namespace game {

class MediationRewarded final : public MediationAdHandler {
public:
    struct RewardedRequestInfo {
        RewardedResultCallback Callback;
        bool WasHandled = false;
        void MarkHandled() { WasHandled = true; }
    };

    MediationRewarded(MediationEnvironment environment, float reloadRewardsTimeInterval);

    /// Subscribes to the SDK and starts the reload routine; `loadAtStart` sets the first load flag.
    void InitializeRewardedAds(const std::string& rewardedKey, bool loadAtStart);
    /// Processing while a video is pending, NotLoaded when none is ready; else the SDK shows it.
    void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                      const std::string& placement);

    [[nodiscard]] bool ShouldLoadRewarded() const { return shouldLoadRewarded; }
    [[nodiscard]] std::size_t PendingRequests() const { return rewardedInfo.size(); }

private:
    void ReloadPass() override;
    void ClearShouldLoad() override { shouldLoadRewarded = false; }
    void OnLoaded(const std::string& adUnit) override;
    void OnLoadFailed(const engine::sdk::AdFailure& failure) override;
    void OnReceivedReward(const std::string& adUnit) override;
    void OnHidden(const std::string& adUnit) override;
    void OnDisplayFailed(const engine::sdk::AdFailure& failure) override;
    /// Removes the newest request and, unless it was handled, answers it with `result`.
    void FinishNewest(RewardedVideoResult result, const std::string& adUnit);

    std::list<RewardedRequestInfo> rewardedInfo;
    bool shouldLoadRewarded = false;
};

} // namespace game
