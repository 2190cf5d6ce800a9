/*
 * Answers the ads interface from two sources: the network itself for readiness and muting, and the
 * owned handlers for shows and banner state. Initialize has to come before the shows, because they
 * read the configuration it stores. The network pointer is used without a null check, so it must
 * be set, while a missing handler is allowed for.
 */
#pragma once
// The ad adapter over the mediation SDK: starts the SDK, then its rewarded and interstitial handlers, and passes
// show requests to them. The banner handler is there but nothing starts it.
#include "engine/rx/disposable.h"
#include "engine/sdk/ad_network.h"
#include "game/ads_manager/i_ads_adapter.h"
#include "game/ads_manager/mediation/mediation_banner.h"
#include "game/ads_manager/mediation/mediation_data.h"
#include "game/ads_manager/mediation/mediation_interstitial.h"
#include "game/ads_manager/mediation/mediation_rewarded.h"

#include <functional>
#include <memory>

namespace game {

class MediationAdapter final : public IAdsAdapter {
public:
    static constexpr const char* LOG_TAG = "[MediationAdapter]";

    /// Any handler may be null (that ad type then answers Error).
    MediationAdapter(std::shared_ptr<engine::sdk::AdNetwork> network, MediationData androidData, MediationData iosData,
                     std::unique_ptr<MediationRewarded> rewardedHandler,
                     std::unique_ptr<MediationInterstitial> interstitialHandler,
                     std::unique_ptr<MediationBanner> bannerHandler, std::function<bool()> hasInternet);
    ~MediationAdapter() override;

    // Turns true when the SDK reports that it has started, which may be after Initialize has
    // returned.
    [[nodiscard]] bool IsInitialized() const override { return _isInitialized; }
    [[nodiscard]] bool IsRewardedAdReady() const override;
    [[nodiscard]] bool IsInterstitialAdReady() const override;
    [[nodiscard]] bool IsBannerShowed() const override;
    // Both questions get the banner handler's one activated flag, or false without a handler.
    [[nodiscard]] bool IsBannerActivated() const override { return IsBannerShowed(); }
    [[nodiscard]] float BannerHeight() const override;
    void Initialize(const AdsInitializeConfig& config) override;
    void Deinitialize() override;
    void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                      const std::string& placement) override;
    void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback displayedCallback,
                          const std::string& placement) override;
    // Visibility wishes end here and do not reach the banner handler.
    void AffectBannerVisible(bool) override {}

    // Without a check function the device counts as online.
    [[nodiscard]] bool HasInternet() const { return !_hasInternet || _hasInternet(); }
    void SetMutedOnStart(bool isMuted) { _network->setMuted(isMuted); }

    /// The keys in use (the first platform's).
    [[nodiscard]] const MediationData& ActualData() const { return androidData; }
    [[nodiscard]] const std::string& InterstitialKey() const { return androidData.interstitialKey; }
    [[nodiscard]] const std::string& RewardedKey() const { return androidData.rewardedKey; }
    [[nodiscard]] const std::string& BannerKey() const { return androidData.bannerKey; }
    [[nodiscard]] const AdsInitializeConfig& Config() const { return InitializeConfig; }
    // The adapter keeps ownership: the pointer may be null and is valid only while the adapter
    // lives.
    [[nodiscard]] MediationRewarded* RewardedHandler() const { return rewardedHandler.get(); }
    [[nodiscard]] MediationInterstitial* InterstitialHandler() const { return interstitialHandler.get(); }

private:
    void OnSdkInitialized();

    std::shared_ptr<engine::sdk::AdNetwork> _network;
    MediationData androidData;
    MediationData iosData;
    std::unique_ptr<MediationRewarded> rewardedHandler;
    std::unique_ptr<MediationInterstitial> interstitialHandler;
    std::unique_ptr<MediationBanner> bannerHandler;
    std::function<bool()> _hasInternet;
    bool ShouldLog = false;
    bool _isInitialized = false;
    // Kept from Initialize because OnSdkInitialized and both shows read it after that call has
    // ended.
    AdsInitializeConfig InitializeConfig;
    // Its callback captures this, so the destructor disposes it before the handlers go.
    engine::rx::Disposable _sdkInitialized;
};

} // namespace game
