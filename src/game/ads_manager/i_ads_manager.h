#pragma once
// The game's door to the ad network: readiness, show requests and show events.
#include "engine/rx/observable.h"
#include "game/ads_manager/ads_initialize_config.h"
#include "game/ads_manager/ads_results.h"

#include <memory>
#include <string>

namespace game {

class IAdsAdapter;

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    /// An advertisement of this type is about to show / has gone (each with its type).
    [[nodiscard]] virtual engine::rx::Observable<AdsType> OnAdsStartShowing() const = 0;
    [[nodiscard]] virtual engine::rx::Observable<AdsType> OnAdsStopShowing() const = 0;
    /// Watched to its end / closed before its end.
    [[nodiscard]] virtual engine::rx::Observable<AdsType> OnAdsWatched() const = 0;
    [[nodiscard]] virtual engine::rx::Observable<AdsType> OnAdsInterrupted() const = 0;
    /// The start-up finished (with or without an adapter).
    [[nodiscard]] virtual engine::rx::Observable<engine::rx::Unit> OnInitialized() const = 0;

    /// The adapter, or none.
    [[nodiscard]] virtual std::shared_ptr<IAdsAdapter> LoadedAdapter() const = 0;
    [[nodiscard]] virtual const AdsInitializeConfig& Config() const = 0;
    /// Started and the adapter's SDK is ready.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// The adapter's answers; false without an adapter.
    [[nodiscard]] virtual bool IsRewardedAdReady() const = 0;
    [[nodiscard]] virtual bool IsInterstitialAdReady() const = 0;
    [[nodiscard]] virtual bool IsBannerShowed() const = 0;
    /// The adapter's banner height plus 70.
    [[nodiscard]] virtual float BannerHeight() const = 0;
    /// The device reports a reachable network.
    [[nodiscard]] virtual bool HasInternet() const = 0;
    virtual void Initialize() = 0;
    /// Shows a rewarded video with game time stopped; a not-loaded answer while offline comes back as NoInternet.
    virtual void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                              const std::string& placement) = 0;
    /// The same for an interstitial.
    virtual void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback onInterstitialDisplayed,
                                  const std::string& placement) = 0;
    virtual void ActivateBanner(bool isActive) = 0;
    /// "[AdsManager] " + text as an error / information line.
    virtual void LogError(const std::string& text) const = 0;
    virtual void Log(const std::string& text) const = 0;
};

} // namespace game
