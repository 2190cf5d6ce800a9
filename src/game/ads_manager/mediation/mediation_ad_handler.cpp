/*
 * Runs the part of an ad's life that both formats share: listening to the SDK, timing load
 * requests and handing shows on. Start subscribes and sets off the reload passes; in each pass the
 * derived class calls Load when its own flag and LoadAllowed agree. The SDK's answer comes back
 * through OnLoaded or OnLoadFailed, where the derived class calls Answered to let the next request
 * through.
 */
#include "game/ads_manager/mediation/mediation_ad_handler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {

MediationAdHandler::MediationAdHandler(MediationEnvironment environment, engine::sdk::AdFormat format,
                                       float reloadInterval)
    : _env(std::move(environment)), _format(format), _reloadInterval(reloadInterval) {}

MediationAdHandler::~MediationAdHandler() {
    Deinitialize();
}

bool MediationAdHandler::IsReady() const {
    return _env.network && _env.network->isReady(_format, _adUnit);
}

void MediationAdHandler::Start(std::string adUnit) {
    _isInitialized = true;
    _adUnit = std::move(adUnit);
    if (_env.network) {
        engine::sdk::AdEvents& events = _env.network->events(_format);
        _sdkEvents.add(events.loaded.subscribe([this](const std::string& unit) { OnLoaded(unit); }));
        _sdkEvents.add(events.loadFailed.subscribe([this](const engine::sdk::AdFailure& f) { OnLoadFailed(f); }));
        _sdkEvents.add(events.displayed.subscribe([this](const std::string& unit) { OnDisplayed(unit); }));
        _sdkEvents.add(events.clicked.subscribe([this](const std::string& unit) { OnClicked(unit); }));
        _sdkEvents.add(events.hidden.subscribe([this](const std::string& unit) { OnHidden(unit); }));
        _sdkEvents.add(events.displayFailed.subscribe([this](const engine::sdk::AdFailure& f) { OnDisplayFailed(f); }));
        if (_format == engine::sdk::AdFormat::Rewarded)
            _sdkEvents.add(
                events.receivedReward.subscribe([this](const std::string& unit) { OnReceivedReward(unit); }));
    }
    // The reload routine: a pass at once, then one every two seconds of real time, also while game time stands.
    ReloadPass();
    // Without frame streams or a clock the pass above is the only one.
    if (!_env.frameStreams || !_env.clock)
        return;
    _nextPassAt = _env.clock->realtimeSinceStartup() + kReloadPassSeconds;
    _listenerHandler = _env.frameStreams->everyUpdate().subscribe([this](const long long&) {
        const double now = _env.clock->realtimeSinceStartup();
        if (now < _nextPassAt)
            return;
        // One pass per period; a long stall does not bring a burst of passes.
        _nextPassAt += kReloadPassSeconds;
        // With a pass due at 10 s and the next frame at 17 s, the step to 12 s is already past, so
        // the next pass moves to 19 s.
        if (_nextPassAt <= now)
            _nextPassAt = now + kReloadPassSeconds;
        ReloadPass();
    });
}

void MediationAdHandler::Deinitialize() {
    _isInitialized = false;
    _sdkEvents.clear();
    _listenerHandler.dispose();
}

bool MediationAdHandler::LoadAllowed() const {
    // With an interval of 10, a Load at 100 s sets the answer to -10, and 100 < 0 holds requests
    // back; an answer at 103 s gives 100 < 113 and lets them through.
    return _lastRequest < _lastAnswer + std::max(static_cast<double>(_reloadInterval), kReloadPassSeconds);
}

void MediationAdHandler::Load() {
    ClearShouldLoad();
    _lastRequest = Now();
    _lastAnswer = -static_cast<double>(_reloadInterval);
    // The request goes last, so an answer raised inside load() overwrites these stamps and is not
    // lost under them.
    if (_env.network)
        _env.network->load(_format, _adUnit);
}

void MediationAdHandler::Answered(bool failed) {
    _lastAnswer = Now();
    _retryAttempt = failed ? _retryAttempt + 1 : 0;
}

void MediationAdHandler::OnDisplayed(const std::string& adUnit) {
    if (_displayedInfos.empty()) {
        spdlog::error("Handler error");
        return;
    }
    // A show that failed to display leaves its callback here, so the newest one belongs to the
    // current show.
    AdDisplayedCallback displayed = std::move(_displayedInfos.back());
    _displayedInfos.clear();
    if (displayed)
        displayed(adUnit);
}

void MediationAdHandler::Show(const std::string& placement) {
    if (_env.network)
        _env.network->show(_format, _adUnit, placement);
}

} // namespace game
