#pragma once
// What the rewarded and interstitial handlers of the mediation adapter share: the ad unit, the SDK's events, the
// request and answer times, and the reload routine that asks for a new ad every two seconds of real time once the
// previous request has been answered.
#include "engine/core/clock.h"
#include "engine/rx/disposable.h"
#include "engine/rx/frame_streams.h"
#include "engine/sdk/ad_network.h"

#include "game/ads_manager/ads_results.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace game {

/// Where a handler reads the game's clock and the network state.
struct MediationEnvironment {
    std::shared_ptr<engine::sdk::AdNetwork> network;
    engine::rx::FrameStreams* frameStreams = nullptr;
    /// Real time: the reload routine's clock.
    std::shared_ptr<const engine::core::Clock> clock;
    /// Game time in seconds: the request and answer stamps.
    std::function<double()> gameTime;
    /// The device reports a reachable network.
    std::function<bool()> hasInternet;
};

class MediationAdHandler {
public:
    /// Real seconds between two reload passes.
    static constexpr double kReloadPassSeconds = 2.0;

    MediationAdHandler(MediationEnvironment environment, engine::sdk::AdFormat format, float reloadInterval);
    virtual ~MediationAdHandler();
    MediationAdHandler(const MediationAdHandler&) = delete;
    MediationAdHandler& operator=(const MediationAdHandler&) = delete;

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    /// The SDK has an ad of this handler's unit ready.
    [[nodiscard]] bool IsReady() const;
    /// Unsubscribes from the SDK and stops the reload routine.
    void Deinitialize();

    [[nodiscard]] double LastRequestTime() const { return _lastRequest; }
    [[nodiscard]] double LastAnswerTime() const { return _lastAnswer; }
    [[nodiscard]] int RetryAttempt() const { return _retryAttempt; }
    [[nodiscard]] const std::string& AdUnit() const { return _adUnit; }

protected:
    /// Subscribes to the SDK's events of this format, then runs a reload pass at once and every two seconds.
    void Start(std::string adUnit);
    /// One reload pass.
    virtual void ReloadPass() = 0;
    /// The last request has been answered long enough ago for another one.
    [[nodiscard]] bool LoadAllowed() const;
    /// Asks the SDK for an ad: the answer time is set to minus the interval, which holds further requests back
    /// until the SDK answers.
    void Load();
    /// An answer arrived: stamps its time and counts failures.
    void Answered(bool failed);
    [[nodiscard]] bool Online() const { return !_env.hasInternet || _env.hasInternet(); }
    void Show(const std::string& placement);

    virtual void OnLoaded(const std::string& adUnit) = 0;
    virtual void OnLoadFailed(const engine::sdk::AdFailure& failure) = 0;
    /// Calls the newest displayed callback and forgets the others.
    void OnDisplayed(const std::string& adUnit);
    virtual void OnHidden(const std::string& adUnit) = 0;
    virtual void OnDisplayFailed(const engine::sdk::AdFailure& failure) = 0;
    virtual void OnReceivedReward(const std::string&) {}
    virtual void OnClicked(const std::string&) {}
    /// Called when the load flag should be cleared by a new request.
    virtual void ClearShouldLoad() = 0;

    MediationEnvironment _env;
    /// The displayed callbacks of pending shows.
    std::list<AdDisplayedCallback> _displayedInfos;

private:
    [[nodiscard]] double Now() const { return _env.gameTime ? _env.gameTime() : 0.0; }

    engine::sdk::AdFormat _format;
    float _reloadInterval;
    std::string _adUnit;
    bool _isInitialized = false;
    double _lastRequest = 0.0;
    double _lastAnswer = 0.0;
    int _retryAttempt = 0;
    double _nextPassAt = 0.0;
    engine::rx::CompositeDisposable _sdkEvents;
    engine::rx::Disposable _listenerHandler;
};

} // namespace game
