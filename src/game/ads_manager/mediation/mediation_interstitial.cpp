/*
 * Keeps at most one interstitial show pending and answers it when the SDK reports the ad hidden or
 * not displayed. The load flag decides whether a reload pass may ask for another ad: Load clears
 * it, and a failed load or the end of a show sets it again.
 */
#include "game/ads_manager/mediation/mediation_interstitial.h"

#include <spdlog/spdlog.h>

namespace game {
namespace {
constexpr const char* kHandlerError = "Handler error";
} // namespace

MediationInterstitial::MediationInterstitial(MediationEnvironment environment, float reloadInterstitialTimeInterval)
    : MediationAdHandler(std::move(environment), engine::sdk::AdFormat::Interstitial, reloadInterstitialTimeInterval) {}

void MediationInterstitial::InitializeInterstitialAds(const std::string& interstitialKey, bool loadAtStart) {
    shouldLoadInterstitial = loadAtStart;
    Start(interstitialKey);
}

void MediationInterstitial::ReloadPass() {
    // Even with the flag set by a close or a failure, nothing is requested while an ad is still
    // ready.
    if (!IsReady() && LoadAllowed() && shouldLoadInterstitial && Online())
        Load();
}

void MediationInterstitial::ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback displayedCallback,
                                             const std::string& placement) {
    if (!interstitialRequestInfos.empty()) {
        if (callback)
            callback(InterstitialVideoResult::Processing, AdsResultText::kNone);
        return;
    }
    if (!IsReady()) {
        if (callback)
            callback(InterstitialVideoResult::NotLoaded, AdsResultText::kNone);
        return;
    }
    // Both refusals come before this, so a refused show leaves nothing pending. The entry is added
    // before Show so that an event raised inside it finds its request.
    interstitialRequestInfos.push_back(InterstitialRequestInfo{std::move(callback)});
    _displayedInfos.push_back(std::move(displayedCallback));
    Show(placement);
}

void MediationInterstitial::OnLoaded(const std::string&) {
    Answered(false);
}

void MediationInterstitial::OnLoadFailed(const engine::sdk::AdFailure&) {
    shouldLoadInterstitial = true;
    Answered(true);
}

void MediationInterstitial::FinishNewest(InterstitialVideoResult result, const std::string& adUnit) {
    shouldLoadInterstitial = true;
    if (interstitialRequestInfos.empty()) {
        spdlog::error(kHandlerError);
        return;
    }
    InterstitialRequestInfo newest = std::move(interstitialRequestInfos.back());
    // Emptied before the callback runs, so a next show started from it is not answered Processing.
    interstitialRequestInfos.clear();
    if (newest.callback)
        newest.callback(result, adUnit);
}

void MediationInterstitial::OnHidden(const std::string& adUnit) {
    FinishNewest(InterstitialVideoResult::Success, adUnit);
}

void MediationInterstitial::OnDisplayFailed(const engine::sdk::AdFailure& failure) {
    FinishNewest(InterstitialVideoResult::Error, failure.adUnit);
}

} // namespace game
