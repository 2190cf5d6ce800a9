#pragma once
// The mediation adapter's interstitials: one pending show at a time, the SDK's callbacks turned into
// InterstitialVideoResult answers, and a new ad requested when none is ready after a failed load, a close or a
// failed display.
#include "game/ads_manager/ads_results.h"
#include "game/ads_manager/mediation/mediation_ad_handler.h"

#include <list>

namespace game {

class MediationInterstitial final : public MediationAdHandler {
public:
    struct InterstitialRequestInfo {
        InterstitialResultCallback callback;
    };

    MediationInterstitial(MediationEnvironment environment, float reloadInterstitialTimeInterval);

    void InitializeInterstitialAds(const std::string& interstitialKey, bool loadAtStart);
    /// Processing while one is pending, NotLoaded when none is ready; else the SDK shows it.
    void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback displayedCallback,
                          const std::string& placement);

    [[nodiscard]] bool ShouldLoadInterstitial() const { return shouldLoadInterstitial; }
    [[nodiscard]] std::size_t PendingRequests() const { return interstitialRequestInfos.size(); }

private:
    void ReloadPass() override;
    void ClearShouldLoad() override { shouldLoadInterstitial = false; }
    void OnLoaded(const std::string& adUnit) override;
    void OnLoadFailed(const engine::sdk::AdFailure& failure) override;
    void OnHidden(const std::string& adUnit) override;
    void OnDisplayFailed(const engine::sdk::AdFailure& failure) override;
    /// Takes the newest request, clears the list and answers it with `result`.
    void FinishNewest(InterstitialVideoResult result, const std::string& adUnit);

    std::list<InterstitialRequestInfo> interstitialRequestInfos;
    bool shouldLoadInterstitial = true;
};

} // namespace game
