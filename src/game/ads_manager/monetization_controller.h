#pragma once
// The game's advertisements for the reward offers: a rewarded video that tells whether the reward was earned, or
// an interstitial (waiting up to ten seconds for one to load). The music pauses while an ad shows, and every
// outcome is reported to analytics.
#include "engine/di/lifecycle.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "game/ads_manager/i_ads_manager.h"
#include "game/ads_manager/i_monetization_controller.h"
#include "game/core/ui_manager/i_gui_manager.h"
#include "game/core/ui_manager/i_popups_controller.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <memory>

namespace game {

class ISoundService;

class MonetizationController final : public IMonetizationController, public engine::di::IDisposable {
public:
    /// Shows of a rewarded video that may come back NotLoaded, Error or Processing before the request gives up
    /// and reports an error.
    static constexpr int kMaxRewardedAttempts = 3;
    static constexpr double kInterstitialTimeoutSeconds = 10.0;
    static constexpr double kInterstitialCheckSeconds = 0.1;
    static constexpr AnalyticsNetwork kAdNotAvailableNetworks = AnalyticsNetwork::ProductAnalytics;

    /// `soundService` and `analyticsManager` may be null. `scheduler` and `frameStreams` must outlive the controller.
    /// The popups are asked for through `guiManager`'s popups controller, created through `container` (which must
    /// outlive the controller); without either no popup can be had.
    MonetizationController(std::shared_ptr<IAdsManager> adsManager, std::shared_ptr<ISoundService> soundService,
                           std::shared_ptr<IAnalyticsManager> analyticsManager, engine::tasks::Scheduler& scheduler,
                           engine::rx::FrameStreams& frameStreams, std::shared_ptr<IGuiManager> guiManager = nullptr,
                           engine::di::Container* container = nullptr);
    ~MonetizationController() override;

    void ShowInterstitial(DoneCallback onDone, std::string reason,
                          std::optional<AnalyticsProperties> additionalAnalyticsParameters) override;
    void ShowRewardedVideo(DoneCallback onDone, std::string reason,
                           std::optional<AnalyticsProperties> parameters) override;

    /// Waits in steps of 100 ms of game time until an interstitial is ready and at least `minimumWait` seconds
    /// passed (`onFinish(true)`), or `timeout` seconds of game time ran out first (`onFinish(false)`).
    void WaitForInterstitial(double timeout, std::function<void(bool)> onFinish, double minimumWait);
    /// Nothing to do: the offline case is answered where it happens.
    void ProcessNoInternet() {}

    /// Waits still running are dropped without answer.
    void dispose() override { _lifetime.cancel(); }

    /// The popup's own show and hide sequences.
    static engine::tasks::Task<> ShowPopup(IPopup& popup) { co_await popup.Show(false); }
    static engine::tasks::Task<> HidePopup(IPopup& popup) { co_await popup.Hide(false); }
    /// Asks for the popup of `popupType` (a T) and hands it, created and hidden, to `result`; when none can be
    /// had, logs " Can't get <type>Popup" and hands over nothing.
    template <class T> void GetPopupByType(PopupType popupType, std::function<void(T*)> result) {
        RequestPopup<T>(_popupsController, _container, popupType, std::move(result)).forget();
    }

private:
    void ShowRewardedAttempt(DoneCallback onDone, std::string reason, std::optional<AnalyticsProperties> parameters,
                             int attempt);
    void ReportRewarded(bool ok, const DoneCallback& onDone, const std::string& reason,
                        const std::optional<AnalyticsProperties>& parameters);
    void ShowReadyInterstitial(DoneCallback onDone, std::string reason,
                               std::optional<AnalyticsProperties> additionalAnalyticsParameters);
    void Send(AnalyticsNetwork networks, std::string_view name, const AnalyticsProperties& properties);
    template <class T>
    static engine::tasks::Task<void> RequestPopup(IPopupsController* popups, engine::di::Container* container,
                                                  PopupType popupType, std::function<void(T*)> result) {
        T* popup = nullptr;
        if (popups && container)
            popup = co_await popups->Get<T>(popupType, *container);
        if (!popup) {
            spdlog::error(" Can't get {}Popup", ToString(popupType));
            co_return;
        }
        if (result)
            result(popup);
    }
    engine::tasks::Task<void> WaitLoop(double timeout, std::function<void(bool)> onFinish, double minimumWait,
                                       engine::tasks::CancellationToken lifetime);

    std::shared_ptr<IAdsManager> _adsManager;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    engine::tasks::Scheduler& _scheduler;
    engine::rx::FrameStreams& _frameStreams;
    engine::tasks::CancellationTokenSource _lifetime;
    std::shared_ptr<IGuiManager> _guiManager;
    IPopupsController* _popupsController = nullptr;
    engine::di::Container* _container = nullptr;
};

} // namespace game
