#pragma once
// The ads manager's view of an ad network adapter.
#include "game/ads_manager/ads_initialize_config.h"
#include "game/ads_manager/ads_results.h"

#include <string>

namespace game {

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    /// The ad network's SDK reported itself ready.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool IsRewardedAdReady() const = 0;
    [[nodiscard]] virtual bool IsInterstitialAdReady() const = 0;
    [[nodiscard]] virtual bool IsBannerShowed() const = 0;
    [[nodiscard]] virtual bool IsBannerActivated() const = 0;
    [[nodiscard]] virtual float BannerHeight() const = 0;
    /// Starts the SDK with the start-up options.
    virtual void Initialize(const AdsInitializeConfig& config) = 0;
    virtual void Deinitialize() = 0;
    /// Shows a rewarded video; `callback` gets exactly one result.
    virtual void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                              const std::string& placement) = 0;
    /// Shows an interstitial; `callback` gets exactly one result.
    virtual void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback displayedCallback,
                                  const std::string& placement) = 0;
    virtual void AffectBannerVisible(bool isActive) = 0;
};

} // namespace game
