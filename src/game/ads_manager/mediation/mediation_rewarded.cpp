/*
 * Carries one rewarded video from the show to its answer, which can come at either of two moments.
 * A granted reward answers Success at once but leaves the request in the list; the hidden or
 * failed event then removes it and answers only if no reward did. Until that removal a further
 * show gets Processing. The load flag is set again when a show ends, so a later reload pass can
 * ask for another video.
 */
#include "game/ads_manager/mediation/mediation_rewarded.h"

#include <spdlog/spdlog.h>

namespace game {
namespace {
constexpr const char* kRequestHandlerError = "RewardedMediation: PopLastRewardedHandler() Handler error";
} // namespace

MediationRewarded::MediationRewarded(MediationEnvironment environment, float reloadRewardsTimeInterval)
    : MediationAdHandler(std::move(environment), engine::sdk::AdFormat::Rewarded, reloadRewardsTimeInterval) {}

void MediationRewarded::InitializeRewardedAds(const std::string& rewardedKey, bool loadAtStart) {
    shouldLoadRewarded = loadAtStart;
    Start(rewardedKey);
}

void MediationRewarded::ReloadPass() {
    // Readiness is not tested here: the flag, cleared by Load and OnLoaded, keeps a loaded video
    // from being requested again.
    if (LoadAllowed() && shouldLoadRewarded && Online())
        Load();
}

void MediationRewarded::ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                                     const std::string& placement) {
    if (!rewardedInfo.empty()) {
        if (callback)
            callback(RewardedVideoResult::Processing, AdsResultText::kNone);
        return;
    }
    if (!IsReady()) {
        if (callback)
            callback(RewardedVideoResult::NotLoaded, AdsResultText::kNone);
        return;
    }
    rewardedInfo.push_back(RewardedRequestInfo{std::move(callback)});
    _displayedInfos.push_back(std::move(displayedCallback));
    Show(placement);
}

void MediationRewarded::OnLoaded(const std::string&) {
    shouldLoadRewarded = false;
    Answered(false);
}

void MediationRewarded::OnLoadFailed(const engine::sdk::AdFailure&) {
    shouldLoadRewarded = true;
    Answered(true);
}

void MediationRewarded::OnReceivedReward(const std::string& adUnit) {
    if (rewardedInfo.empty()) {
        spdlog::error(kRequestHandlerError);
        return;
    }
    RewardedRequestInfo& newest = rewardedInfo.back();
    // Marked before the callback, so whatever it sets off, the later hidden event does not answer
    // again.
    newest.MarkHandled();
    // A copy: the callback may start the next show, which changes the list.
    RewardedResultCallback callback = newest.Callback;
    if (callback)
        callback(RewardedVideoResult::Success, adUnit);
}

void MediationRewarded::FinishNewest(RewardedVideoResult result, const std::string& adUnit) {
    shouldLoadRewarded = true;
    if (rewardedInfo.empty()) {
        spdlog::error(kRequestHandlerError);
        return;
    }
    RewardedRequestInfo newest = std::move(rewardedInfo.back());
    rewardedInfo.pop_back();
    // A video closed early answers Interrupted here; one that gave its reward was answered Success
    // already and stays silent.
    if (!newest.WasHandled && newest.Callback)
        newest.Callback(result, adUnit);
}

void MediationRewarded::OnHidden(const std::string& adUnit) {
    FinishNewest(RewardedVideoResult::Interrupted, adUnit);
}

void MediationRewarded::OnDisplayFailed(const engine::sdk::AdFailure& failure) {
    FinishNewest(RewardedVideoResult::Error, failure.adUnit);
}

} // namespace game
