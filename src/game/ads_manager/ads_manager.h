#pragma once
// The ads manager: loads the ad adapter at start-up, answers readiness, forwards show requests, stops game time
// while an advertisement is on screen and turns a not-loaded answer into a no-internet one when offline.
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "game/ads_manager/ads_adapter_templates.h"
#include "game/ads_manager/i_ads_manager.h"

#include <memory>
#include <string>

namespace game {

class InternetConnectionService;

class AdsManager final : public IAdsManager, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using InitializeConfig = AdsInitializeConfig;
    static constexpr const char* RELEASE_ADAPTER = "ReleaseAdsAdapter";
    static constexpr const char* DEBUG_ADAPTER = "DebugAdsAdapter";
    static constexpr const char* LOG_PREFIX = "[AdsManager]";

    /// `loop` is the frame loop whose time scale is stopped while an advertisement shows; it and `scheduler` must
    /// outlive the manager.
    AdsManager(std::shared_ptr<const AdsAdapterTemplates> templates, engine::tasks::Scheduler& scheduler,
               engine::core::FrameLoop& loop, std::shared_ptr<InternetConnectionService> internetConnectionService,
               std::shared_ptr<const engine::core::Clock> clock);
    ~AdsManager() override;

    [[nodiscard]] engine::rx::Observable<AdsType> OnAdsStartShowing() const override {
        return _onAdsStartShowing.asObservable();
    }
    [[nodiscard]] engine::rx::Observable<AdsType> OnAdsStopShowing() const override {
        return _onAdsStopShowing.asObservable();
    }
    [[nodiscard]] engine::rx::Observable<AdsType> OnAdsWatched() const override { return _onAdsWatched.asObservable(); }
    [[nodiscard]] engine::rx::Observable<AdsType> OnAdsInterrupted() const override {
        return _onAdsInterrupted.asObservable();
    }
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnInitialized() const override {
        return _onInitialized.asObservable();
    }

    [[nodiscard]] std::shared_ptr<IAdsAdapter> LoadedAdapter() const override { return _loadedAdapter; }
    [[nodiscard]] const AdsInitializeConfig& Config() const override { return _initializeConfig; }
    [[nodiscard]] bool IsInitialized() const override;
    [[nodiscard]] bool IsRewardedAdReady() const override;
    [[nodiscard]] bool IsInterstitialAdReady() const override;
    [[nodiscard]] bool IsBannerShowed() const override;
    [[nodiscard]] float BannerHeight() const override;
    [[nodiscard]] bool HasInternet() const override;
    /// Starts loading the adapter template; it is there from the next frame on.
    void Initialize() override;
    void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback displayedCallback,
                      const std::string& placement) override;
    void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback onInterstitialDisplayed,
                          const std::string& placement) override;
    void ActivateBanner(bool isActive) override;
    void LogError(const std::string& text) const override;
    void Log(const std::string& text) const override;
    /// Stops the adapter and forgets it.
    void Dispose();

    // Container hooks.
    void initialize() override { Initialize(); }
    void dispose() override { Dispose(); }

private:
    engine::tasks::Task<void> LoadAdapter(engine::tasks::CancellationToken lifetime);
    void FinishInitialize();

    std::shared_ptr<const AdsAdapterTemplates> _templates;
    engine::tasks::Scheduler& _scheduler;
    engine::core::FrameLoop& _loop;
    std::shared_ptr<InternetConnectionService> _internetConnectionService;
    std::shared_ptr<const engine::core::Clock> _clock;
    bool _isInitialized = false;
    AdsInitializeConfig _initializeConfig;
    std::shared_ptr<IAdsAdapter> _loadedAdapter;
    engine::tasks::CancellationTokenSource _lifetime;
    engine::rx::Subject<AdsType> _onAdsStartShowing;
    engine::rx::Subject<AdsType> _onAdsStopShowing;
    engine::rx::Subject<AdsType> _onAdsWatched;
    engine::rx::Subject<AdsType> _onAdsInterrupted;
    engine::rx::Subject<engine::rx::Unit> _onInitialized;
};

} // namespace game
