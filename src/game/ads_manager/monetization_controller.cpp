/*
 * Shows an ad on request, pauses the music around it, reports the outcome to analytics and tells
 * the caller true or false. A rewarded video that fails for a technical reason is tried again up
 * to a limit. An interstitial that is not ready is waited for in WaitLoop, a coroutine that polls
 * the ads manager until an ad is ready or the time runs out. The lifetime token ends that wait
 * once the controller is destroyed.
 */
#include "game/ads_manager/monetization_controller.h"

#include "game/audio/i_sound_service.h"

#include <spdlog/spdlog.h>

namespace game {
namespace {

/// "result" and "reason" first, then the caller's own parameters in their order.
AnalyticsProperties outcomeProperties(bool ok, const std::string& reason,
                                      const std::optional<AnalyticsProperties>& extra) {
    AnalyticsProperties properties{{"result", std::string(ok ? "success" : "error")}, {"reason", reason}};
    // Extra parameters "reason" and "level" add only "level": the caller can neither double nor
    // replace the two fixed keys.
    if (extra)
        for (const auto& entry : *extra)
            if (entry.first != "result" && entry.first != "reason")
                properties.push_back(entry);
    return properties;
}

} // namespace

MonetizationController::MonetizationController(
    std::shared_ptr<IAdsManager> adsManager, std::shared_ptr<ISoundService> soundService,
    std::shared_ptr<IAnalyticsManager> analyticsManager, engine::tasks::Scheduler& scheduler,
    engine::rx::FrameStreams& frameStreams, std::shared_ptr<IGuiManager> guiManager, engine::di::Container* container)
    : _adsManager(std::move(adsManager)), _soundService(std::move(soundService)),
      _analyticsManager(std::move(analyticsManager)), _scheduler(scheduler), _frameStreams(frameStreams),
      _guiManager(std::move(guiManager)), _popupsController(_guiManager ? &_guiManager->Popups() : nullptr),
      _container(container) {
    // The ads manager is used below without a null check, so a null one is refused here; sound and
    // analytics may be null and are then skipped.
    if (!_adsManager)
        throw std::invalid_argument("MonetizationController needs the ads manager");
}

MonetizationController::~MonetizationController() {
    // Makes a running WaitLoop end at its next check without calling back.
    _lifetime.cancel();
}

void MonetizationController::Send(AnalyticsNetwork networks, std::string_view name,
                                  const AnalyticsProperties& properties) {
    if (_analyticsManager)
        _analyticsManager->SendEvent(networks, name, properties);
}

void MonetizationController::ShowRewardedVideo(DoneCallback onDone, std::string reason,
                                               std::optional<AnalyticsProperties> parameters) {
    ShowRewardedAttempt(std::move(onDone), std::move(reason), std::move(parameters), 1);
}

// `attempt` counts from 1. Readiness is tested again for each attempt, so a retry that finds no
// video ready ends with false even when attempts are left.
void MonetizationController::ShowRewardedAttempt(DoneCallback onDone, std::string reason,
                                                 std::optional<AnalyticsProperties> parameters, int attempt) {
    if (!_adsManager->IsRewardedAdReady()) {
        Send(kAdNotAvailableNetworks, "ad_not_available", {{"ad_type", std::string("rewarded")}});
        // Offline as well as online the offer goes on without its video: the popup that asked is gone, and
        // holding the callback back would leave the level paused for good.
        if (onDone)
            onDone(false);
        return;
    }
    if (_soundService)
        _soundService->PauseMusic();
    // The callback keeps its own copies, since it may have to pass the request on to another
    // attempt after this function has returned.
    _adsManager->ShowRewarded(
        [this, onDone, reason, parameters, attempt](RewardedVideoResult result, const std::string&) {
            // Music comes back before the result is looked at; a retry pauses it again.
            if (_soundService)
                _soundService->ResumeMusic();
            spdlog::info("Reward result == {}", resultName(result));
            switch (result) {
            // No show_reward event is sent for this result; the caller just gets false.
            case RewardedVideoResult::NoInternet:
                if (onDone)
                    onDone(false);
                return;
            case RewardedVideoResult::Interrupted:
                ReportRewarded(false, onDone, reason, parameters);
                return;
            case RewardedVideoResult::Success:
                ReportRewarded(true, onDone, reason, parameters);
                return;
            case RewardedVideoResult::NotLoaded:
            case RewardedVideoResult::Error:
            case RewardedVideoResult::Processing:
            case RewardedVideoResult::None:
                // With a limit of 3, attempts 1 and 2 start the next one, and a failure of attempt
                // 3 is reported.
                if (attempt < kMaxRewardedAttempts) {
                    ShowRewardedAttempt(onDone, reason, parameters, attempt + 1);
                } else {
                    spdlog::warn("[MonetizationController] Rewarded video '{}' failed {} times; given up", reason,
                                 attempt);
                    ReportRewarded(false, onDone, reason, parameters);
                }
                return;
            }
        },
        [](const std::string&) {}, std::string());
}

void MonetizationController::ReportRewarded(bool ok, const DoneCallback& onDone, const std::string& reason,
                                            const std::optional<AnalyticsProperties>& parameters) {
    Send(AnalyticsConstants::Networks, "show_reward", outcomeProperties(ok, reason, parameters));
    if (onDone)
        onDone(ok);
}

void MonetizationController::ShowInterstitial(DoneCallback onDone, std::string reason,
                                              std::optional<AnalyticsProperties> additionalAnalyticsParameters) {
    if (_adsManager->IsInterstitialAdReady()) {
        ShowReadyInterstitial(std::move(onDone), std::move(reason), std::move(additionalAnalyticsParameters));
        return;
    }
    Send(kAdNotAvailableNetworks, "ad_not_available", {{"ad_type", std::string("interstitial")}});
    WaitForInterstitial(
        kInterstitialTimeoutSeconds,
        [this, onDone = std::move(onDone), reason = std::move(reason),
         extra = std::move(additionalAnalyticsParameters)](bool ready) mutable {
            // The captures are moved out, so the lambda serves a single call; WaitLoop makes at
            // most one.
            if (ready) {
                ShowReadyInterstitial(std::move(onDone), std::move(reason), std::move(extra));
                return;
            }
            Send(AnalyticsConstants::Networks, "show_interstitial", {{"result", std::string("timeout")}});
            if (onDone)
                onDone(false);
        },
        0.0);
}

void MonetizationController::ShowReadyInterstitial(DoneCallback onDone, std::string reason,
                                                   std::optional<AnalyticsProperties> additionalAnalyticsParameters) {
    if (_soundService)
        _soundService->PauseMusic();
    _adsManager->ShowInterstitial(
        [this, onDone = std::move(onDone), reason = std::move(reason),
         extra = std::move(additionalAnalyticsParameters)](InterstitialVideoResult result, const std::string&) {
            if (_soundService)
                _soundService->ResumeMusic();
            spdlog::info("Interstitial result == {}", resultName(result));
            // Any result but Success, NotLoaded and Processing included, counts as an error and is
            // not retried.
            const bool ok = result == InterstitialVideoResult::Success;
            Send(AnalyticsConstants::Networks, "show_interstitial", outcomeProperties(ok, reason, extra));
            if (onDone)
                onDone(ok);
        },
        [](const std::string&) {}, std::string());
}

void MonetizationController::WaitForInterstitial(double timeout, std::function<void(bool)> onFinish,
                                                 double minimumWait) {
    // The task is detached: nothing awaits it, so the answer comes only through onFinish, and the
    // lifetime token is what stops it early.
    WaitLoop(timeout, std::move(onFinish), minimumWait, _lifetime.token()).forget();
}

// Parameters are taken by value because the coroutine outlives the call that started it. The
// lifetime token is one of them, so the check after a wait need not read a member of a controller
// that may be gone.
engine::tasks::Task<void> MonetizationController::WaitLoop(double timeout, std::function<void(bool)> onFinish,
                                                           double minimumWait,
                                                           engine::tasks::CancellationToken lifetime) {
    // The time-out counts game time on the per-frame update; the checks run every 100 ms of game time.
    engine::tasks::CancellationTokenSource source;
    // Declared after `source`, so it is destroyed first and its callback cannot reach a dead
    // source.
    engine::rx::ScopedDisposable timeoutTimer =
        _frameStreams.timer(timeout, engine::rx::TimeKind::Scaled).subscribe([&source](const engine::rx::Unit&) {
            source.cancel();
        });
    const int minimumWaitMs = static_cast<int>(minimumWait * 1000.0);
    int elapsedMs = 0;
    while (true) {
        bool interrupted = false;
        try {
            co_await _scheduler.delay(kInterstitialCheckSeconds, engine::tasks::TimeKind::Scaled, source.token());
        } catch (const engine::tasks::OperationCanceledException&) {
            // The delay throws when `source` is cancelled; the flag lets the checks below tell a
            // time-out from another cancellation.
            interrupted = true;
        }
        // The controller is gone, or the game is closing: nobody waits for the answer any more.
        if (lifetime.isCancellationRequested())
            co_return;
        if (interrupted && !source.isCancellationRequested())
            co_return;
        // Counts nominal steps, not measured time: a minimum wait of 0.25 s is 250 ms and is met
        // at the third check, at 300.
        elapsedMs += static_cast<int>(kInterstitialCheckSeconds * 1000.0);
        // Tested before readiness, so a time-out wins over an ad that became ready in the same
        // round.
        if (source.isCancellationRequested()) {
            timeoutTimer.reset();
            if (onFinish)
                onFinish(false);
            co_return;
        }
        if (_adsManager->IsInterstitialAdReady() && elapsedMs >= minimumWaitMs) {
            source.cancel();
            // The timer is dropped first, so it cannot fire while onFinish shows the ad.
            timeoutTimer.reset();
            if (onFinish)
                onFinish(true);
            co_return;
        }
    }
}

} // namespace game
