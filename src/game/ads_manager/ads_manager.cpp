/*
 * Loads one ad adapter by template name and passes the game's ad requests on to it. Initialize
 * starts a coroutine that waits a frame, makes the adapter, starts it and then announces that
 * start-up has ended, even if no adapter could be made. Until an adapter is there, readiness
 * questions answer false and show requests come back at once with an error. A show request stops
 * game time, and the adapter's result sets it going again before anyone is told.
 */
#include "game/ads_manager/ads_manager.h"

#include "game/core/game/internet_connection_service.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace game {

// Null is accepted for three of these: the clock becomes a system clock, missing templates count
// as an adapter not found, and a missing connection service counts as online.
AdsManager::AdsManager(std::shared_ptr<const AdsAdapterTemplates> templates, engine::tasks::Scheduler& scheduler,
                       engine::core::FrameLoop& loop,
                       std::shared_ptr<InternetConnectionService> internetConnectionService,
                       std::shared_ptr<const engine::core::Clock> clock)
    : _templates(std::move(templates)), _scheduler(scheduler), _loop(loop),
      _internetConnectionService(std::move(internetConnectionService)),
      _clock(clock ? std::move(clock) : std::make_shared<engine::core::SystemClock>()) {}

AdsManager::~AdsManager() {
    // A template load still waiting must not come back to a manager that is gone.
    _lifetime.cancel();
}

// _isInitialized is set once the adapter object exists, before its Initialize is called, so the
// adapter must be asked as well.
bool AdsManager::IsInitialized() const {
    return _isInitialized && _loadedAdapter && _loadedAdapter->IsInitialized();
}

bool AdsManager::IsRewardedAdReady() const {
    return _loadedAdapter && _loadedAdapter->IsRewardedAdReady();
}

bool AdsManager::IsInterstitialAdReady() const {
    return _loadedAdapter && _loadedAdapter->IsInterstitialAdReady();
}

bool AdsManager::IsBannerShowed() const {
    return _loadedAdapter && _loadedAdapter->IsBannerShowed();
}

// A banner height of 50 gives 120; with no adapter the answer is 70, not 0.
float AdsManager::BannerHeight() const {
    return (_loadedAdapter ? _loadedAdapter->BannerHeight() : 0.0f) + 70.0f;
}

bool AdsManager::HasInternet() const {
    return !_internetConnectionService || _internetConnectionService->HasInternetConnection();
}

void AdsManager::LogError(const std::string& text) const {
    spdlog::error("{} {}", LOG_PREFIX, text);
}

void AdsManager::Log(const std::string& text) const {
    spdlog::info("{} {}", LOG_PREFIX, text);
}

// Returns before the adapter exists; callers learn of the end through OnInitialized. On a repeated
// call the old adapter is shut down before the new load starts.
void AdsManager::Initialize() {
    Log(fmt::format("ADS MANAGER START INIT {}", _clock->realtimeSinceStartup()));
    _initializeConfig = AdsInitializeConfig{};
    if (_isInitialized) {
        LogError("U try initialize already initialized Ad manager");
        Dispose();
    }
    LoadAdapter(_lifetime.token()).forget();
}

// The token is taken by value, so it lives in the coroutine's frame and can still be asked when
// the manager is gone.
engine::tasks::Task<void> AdsManager::LoadAdapter(engine::tasks::CancellationToken lifetime) {
    const bool release = _initializeConfig.isRelease;
    const std::string kind = release ? "Release" : "Debug";
    try {
        // Templates load like any resource: the adapter is there from the next frame on.
        co_await _scheduler.nextFrame(lifetime);
        const AdsAdapterTemplates::Factory* factory =
            _templates ? _templates->Find(release ? RELEASE_ADAPTER : DEBUG_ADAPTER) : nullptr;
        // A null pointer means no template has that name; an empty factory is caught too, since
        // calling it would throw a less telling error.
        if (!factory || !*factory)
            throw std::runtime_error("ADS adapter for " + kind + " not found");
        std::shared_ptr<IAdsAdapter> adapter = (*factory)();
        if (!adapter)
            throw std::runtime_error("ADS adapter for " + kind + " has not contains adapter component");
        // Reached only with a real adapter, so after a failed load _isInitialized keeps its value.
        _loadedAdapter = std::move(adapter);
        _isInitialized = true;
    } catch (const engine::tasks::OperationCanceledException&) {
        co_return; // the manager was disposed or the game is closing: nothing of it may be touched any more
    } catch (const std::exception& e) {
        if (_initializeConfig.shouldLog)
            LogError(fmt::format("{0} {1}", LOG_PREFIX, e.what()));
    }
    if (lifetime.isCancellationRequested())
        co_return;
    FinishInitialize();
}

// The adapter gets its options before the event goes out, so subscribers find it already started.
void AdsManager::FinishInitialize() {
    if (_loadedAdapter)
        _loadedAdapter->Initialize(_initializeConfig);
    _onInitialized.onNext(engine::rx::Unit{});
    Log(fmt::format("ADS MANAGER FINISH INIT {}", _clock->realtimeSinceStartup()));
}

void AdsManager::ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                              const std::string& placement) {
    // This path raises no events and leaves the time scale alone, so there is nothing to undo.
    if (!_loadedAdapter) {
        if (callback)
            callback(RewardedVideoResult::Error, AdsResultText::kError);
        return;
    }
    _onAdsStartShowing.onNext(AdsType::Rewarded);
    // Read after the start event and before the stop: a scale of 1 is kept as 1, becomes 0 during
    // the advertisement and returns to 1 with the result.
    const double timeScale = _loop.time().timeScale;
    _loop.setTimeScale(0.0);
    _loadedAdapter->ShowRewarded(
        [this, timeScale, callback = std::move(callback)](RewardedVideoResult result, const std::string& unit) {
            // Restored first, so that subscribers and the callback can change the scale without
            // having it overwritten here.
            _loop.setTimeScale(timeScale);
            std::string text = unit;
            if (result == RewardedVideoResult::Success)
                _onAdsWatched.onNext(AdsType::Rewarded);
            if (result == RewardedVideoResult::Interrupted)
                _onAdsInterrupted.onNext(AdsType::Rewarded);
            // Only NotLoaded is reworded when offline; an Error stays an Error.
            if (result == RewardedVideoResult::NotLoaded && !HasInternet()) {
                result = RewardedVideoResult::NoInternet;
                text = AdsResultText::kNoInternet;
            }
            if (callback)
                callback(result, text);
            // Raised last, after the caller has handled the result.
            _onAdsStopShowing.onNext(AdsType::Rewarded);
        },
        std::move(displayedCallback), placement);
}

// Runs like ShowRewarded, except that interstitials have no Interrupted result and so never raise
// OnAdsInterrupted.
void AdsManager::ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback onInterstitialDisplayed,
                                  const std::string& placement) {
    if (!_loadedAdapter) {
        if (callback)
            callback(InterstitialVideoResult::Error, AdsResultText::kError);
        return;
    }
    _onAdsStartShowing.onNext(AdsType::Interstitial);
    const double timeScale = _loop.time().timeScale;
    _loop.setTimeScale(0.0);
    _loadedAdapter->ShowInterstitial(
        [this, timeScale, callback = std::move(callback)](InterstitialVideoResult result, const std::string& unit) {
            _loop.setTimeScale(timeScale);
            std::string text = unit;
            if (result == InterstitialVideoResult::Success)
                _onAdsWatched.onNext(AdsType::Interstitial);
            if (result == InterstitialVideoResult::NotLoaded && !HasInternet()) {
                result = InterstitialVideoResult::NoInternet;
                text = AdsResultText::kNoInternet;
            }
            if (callback)
                callback(result, text);
            _onAdsStopShowing.onNext(AdsType::Interstitial);
        },
        std::move(onInterstitialDisplayed), placement);
}

void AdsManager::ActivateBanner(bool isActive) {
    if (_loadedAdapter)
        _loadedAdapter->AffectBannerVisible(isActive);
}

// A second call does nothing. The event subjects stay open, so subscribers also hear of a later
// Initialize.
void AdsManager::Dispose() {
    if (_isInitialized) {
        if (_loadedAdapter)
            _loadedAdapter->Deinitialize();
        _loadedAdapter.reset();
    }
    _isInitialized = false;
}

} // namespace game
