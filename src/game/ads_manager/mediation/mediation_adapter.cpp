/*
 * Turns the game's ad calls into calls on the SDK and on one handler per ad format. Initialize
 * stores the configuration and asks the SDK to start; the handlers start later, in
 * OnSdkInitialized, and only those whose load-at-start flag is set. A handler left out then is
 * started by the first show of its format. Readiness is asked of the network directly, so it can
 * be answered before a handler has started.
 */
#include "game/ads_manager/mediation/mediation_adapter.h"

#include <spdlog/spdlog.h>

namespace game {

// In the initialisers the name outside the brackets is the member and the one inside is the
// parameter of the same name.
MediationAdapter::MediationAdapter(std::shared_ptr<engine::sdk::AdNetwork> network, MediationData androidData,
                                   MediationData iosData, std::unique_ptr<MediationRewarded> rewardedHandler,
                                   std::unique_ptr<MediationInterstitial> interstitialHandler,
                                   std::unique_ptr<MediationBanner> bannerHandler, std::function<bool()> hasInternet)
    : _network(std::move(network)), androidData(std::move(androidData)), iosData(std::move(iosData)),
      rewardedHandler(std::move(rewardedHandler)), interstitialHandler(std::move(interstitialHandler)),
      bannerHandler(std::move(bannerHandler)), _hasInternet(std::move(hasInternet)) {}

MediationAdapter::~MediationAdapter() {
    _sdkInitialized.dispose();
}

bool MediationAdapter::IsRewardedAdReady() const {
    return _network->isReady(engine::sdk::AdFormat::Rewarded, RewardedKey());
}

bool MediationAdapter::IsInterstitialAdReady() const {
    return _network->isReady(engine::sdk::AdFormat::Interstitial, InterstitialKey());
}

bool MediationAdapter::IsBannerShowed() const {
    return bannerHandler && bannerHandler->IsBannerActivated();
}

float MediationAdapter::BannerHeight() const {
    return bannerHandler ? bannerHandler->GetBannerHeight() : 0.0f;
}

void MediationAdapter::Initialize(const AdsInitializeConfig& config) {
    InitializeConfig = AdsInitializeConfig(&config);
    ShouldLog = config.shouldLog;
    // A repeated Initialize first drops the old subscription, so one SDK event does not run
    // OnSdkInitialized twice.
    _sdkInitialized.dispose();
    // Subscribed before initialize(), so an event raised during that call is caught.
    _sdkInitialized = _network->onSdkInitialized().subscribe([this](const engine::rx::Unit&) { OnSdkInitialized(); });
    _network->setSdkKey(ActualData().sdkKey);
    _network->initialize();
}

void MediationAdapter::OnSdkInitialized() {
    _isInitialized = true;
    if (ShouldLog)
        spdlog::info("{} The ad network SDK is initialised", LOG_TAG);
    _network->setVerboseLogging(ShouldLog);
    // With the flag false the handler waits for the first ShowRewarded; with it true the first
    // reload pass may request a video at once.
    if (rewardedHandler && InitializeConfig.loadRewardedAtStart)
        rewardedHandler->InitializeRewardedAds(RewardedKey(), InitializeConfig.loadRewardedAtStart);
    if (interstitialHandler && InitializeConfig.loadInterstitialAtStart)
        interstitialHandler->InitializeInterstitialAds(InterstitialKey(), InitializeConfig.loadInterstitialAtStart);
    _network->setDoNotSell(false);
    _network->setMuted(InitializeConfig.muted);
}

void MediationAdapter::Deinitialize() {
    _sdkInitialized.dispose();
    if (rewardedHandler)
        rewardedHandler->Deinitialize();
    if (interstitialHandler)
        interstitialHandler->Deinitialize();
    // Does nothing for a banner that was never initialised.
    if (bannerHandler)
        bannerHandler->Deinitialize();
}

void MediationAdapter::ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                                    const std::string& placement) {
    if (!rewardedHandler) {
        if (callback)
            callback(RewardedVideoResult::Error, AdsResultText::kError);
        return;
    }
    // Until it is started the handler has no ad unit and no SDK subscriptions, so it could neither
    // find an ad nor hear how the show ended.
    if (!rewardedHandler->IsInitialized())
        rewardedHandler->InitializeRewardedAds(RewardedKey(), InitializeConfig.loadRewardedAtStart);
    SetMutedOnStart(InitializeConfig.muted);
    rewardedHandler->ShowRewarded(std::move(callback), std::move(displayedCallback), placement);
}

void MediationAdapter::ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback displayedCallback,
                                        const std::string& placement) {
    if (!interstitialHandler) {
        if (callback)
            callback(InterstitialVideoResult::Error, AdsResultText::kError);
        return;
    }
    if (!interstitialHandler->IsInitialized())
        interstitialHandler->InitializeInterstitialAds(InterstitialKey(), InitializeConfig.loadInterstitialAtStart);
    // The mute setting goes to the SDK again on each request, also when the handler then answers
    // NotLoaded.
    SetMutedOnStart(InitializeConfig.muted);
    interstitialHandler->ShowInterstitial(std::move(callback), std::move(displayedCallback), placement);
}

} // namespace game
