#pragma once
// A local ad network: it initialises, loads rewarded and interstitial ads per ad unit, tells whether one is ready
// and shows it as a placeholder that lasts a set number of seconds of real time, with the callbacks a mediation
// layer expects (loaded, load failed, displayed, reward, hidden, display failed). How each load and show turns
// out is configurable, so every branch of the caller can be driven. Every answer arrives from update(), on the
// caller's thread, never inside the call that asked for it. Nothing goes over a network.
#include "engine/core/clock.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/sdk/json_lines_log.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class AdFormat { Rewarded, Interstitial };
/// How loads answer: loaded at once, failed with an error, failed with "no fill", or loaded after a delay.
enum class AdLoadOutcome { Success, Error, NoFill, Slow };
/// How shows end: watched to the end (a rewarded ad grants its reward), closed before the end by the viewer,
/// failed to display, or the ad was gone when it should have shown (display fails with "not loaded").
enum class AdShowOutcome { Success, Interrupted, Error, NotLoaded };

[[nodiscard]] std::string_view adFormatName(AdFormat format);
[[nodiscard]] std::string_view adLoadOutcomeName(AdLoadOutcome outcome);
[[nodiscard]] std::string_view adShowOutcomeName(AdShowOutcome outcome);
[[nodiscard]] std::optional<AdLoadOutcome> parseAdLoadOutcome(std::string_view name);
[[nodiscard]] std::optional<AdShowOutcome> parseAdShowOutcome(std::string_view name);

struct AdNetworkBehaviour {
    AdLoadOutcome load = AdLoadOutcome::Success;
    /// Real seconds a slow load takes before it answers.
    double slowLoadSeconds = 3.0;
    AdShowOutcome show = AdShowOutcome::Success;
    /// Real seconds an ad stays on screen; 0 ends it on the next update.
    double durationSeconds = 5.0;
};

/// Error codes of failed loads and displays.
struct AdError {
    static constexpr int kNoFill = 204;
    static constexpr int kNetwork = -1009;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplay = -23;
    int code = 0;
    std::string message;
};

struct AdFailure {
    std::string adUnit;
    AdError error;
};

/// The callbacks of one ad format. `receivedReward` only fires for rewarded ads.
struct AdEvents {
    rx::Subject<std::string> loaded;
    rx::Subject<AdFailure> loadFailed;
    rx::Subject<std::string> displayed;
    rx::Subject<std::string> clicked;
    rx::Subject<std::string> hidden;
    rx::Subject<AdFailure> displayFailed;
    rx::Subject<std::string> receivedReward;
};

/// The banner's callbacks.
struct BannerEvents {
    rx::Subject<std::string> loaded;
    rx::Subject<AdFailure> loadFailed;
    rx::Subject<std::string> clicked;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdNetwork {
public:
    /// `log` (may be null) receives one line per request and answer; the SDK key is never written to it.
    AdNetwork(AdNetworkBehaviour behaviour, std::shared_ptr<const core::Clock> clock,
              std::shared_ptr<JsonLinesLog> log = nullptr);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // ---- set-up ----
    void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
    /// Starts the SDK; `onSdkInitialized` fires on the next update.
    void initialize();
    [[nodiscard]] bool isInitialized() const { return initialized_; }
    [[nodiscard]] rx::Observable<rx::Unit> onSdkInitialized() const { return initializedEvent_.asObservable(); }
    void setVerboseLogging(bool verbose) { verbose_ = verbose; }
    [[nodiscard]] bool verboseLogging() const { return verbose_; }
    void setDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    void setMuted(bool muted) { muted_ = muted; }
    [[nodiscard]] bool muted() const { return muted_; }
    /// Desktops are never tablets.
    [[nodiscard]] bool isTablet() const { return false; }

    // ---- rewarded and interstitial ads ----
    void load(AdFormat format, const std::string& adUnit);
    [[nodiscard]] bool isReady(AdFormat format, const std::string& adUnit) const;
    /// Loads asked for so far, of every ad unit of `format`.
    [[nodiscard]] int loadRequests(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewardedLoads_ : interstitialLoads_;
    }
    /// Shows the ready ad of `adUnit`; without one the display fails (on the next update).
    void show(AdFormat format, const std::string& adUnit, const std::string& placement);
    [[nodiscard]] AdEvents& events(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }

    // ---- banners (placed, never drawn: the desktop has no banner space) ----
    void createBanner(const std::string& adUnit, BannerPosition position);
    void setBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    void setBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a);
    void showBanner(const std::string& adUnit);
    void hideBanner(const std::string& adUnit);
    void destroyBanner(const std::string& adUnit);
    [[nodiscard]] bool bannerVisible(const std::string& adUnit) const;
    [[nodiscard]] BannerEvents& bannerEvents() { return banner_; }

    // ---- the ad on screen ----
    struct Showing {
        AdFormat format = AdFormat::Rewarded;
        std::string adUnit;
        std::string placement;
        double elapsedSeconds = 0.0;
        double durationSeconds = 0.0;
    };
    /// The ad being shown, if any.
    [[nodiscard]] std::optional<Showing> showing() const;
    /// The viewer's close control: ends the ad now. A rewarded ad closed before its end grants no reward.
    void closeShowing();

    /// How later loads and shows turn out.
    void setBehaviour(const AdNetworkBehaviour& behaviour) { behaviour_ = behaviour; }
    [[nodiscard]] const AdNetworkBehaviour& behaviour() const { return behaviour_; }

    /// Delivers every answer that is due by the real-time clock. Call once per frame.
    void update();

private:
    struct PendingLoad {
        AdFormat format = AdFormat::Rewarded;
        std::string adUnit;
        double answerAt = 0.0;
        AdLoadOutcome outcome = AdLoadOutcome::Success;
    };
    struct Screen {
        AdFormat format = AdFormat::Rewarded;
        std::string adUnit;
        std::string placement;
        double startedAt = 0.0;
        double duration = 0.0;
        AdShowOutcome outcome = AdShowOutcome::Success;
        bool displayedSent = false;
        bool closeRequested = false;
    };

    std::map<std::string, bool>& ready(AdFormat format) {
        return format == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_;
    }
    void answerLoads(double now);
    void failDisplay(AdFormat format, const std::string& adUnit, AdError error);
    void endShowing(bool completed);
    void later(std::function<void()> delivery) { due_.push_back(std::move(delivery)); }
    void record(std::string_view type, AdFormat format, const std::string& adUnit, Json extra = Json::object());
    [[nodiscard]] double now() const { return clock_->realtimeSinceStartup(); }

    AdNetworkBehaviour behaviour_;
    std::shared_ptr<const core::Clock> clock_;
    std::shared_ptr<JsonLinesLog> log_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool verbose_ = false;
    bool doNotSell_ = false;
    bool muted_ = true;
    rx::Subject<rx::Unit> initializedEvent_;
    AdEvents rewarded_;
    AdEvents interstitial_;
    BannerEvents banner_;
    std::map<std::string, bool> rewardedReady_; // ad unit -> an ad is loaded
    std::map<std::string, bool> interstitialReady_;
    std::vector<PendingLoad> pending_;
    int rewardedLoads_ = 0;
    int interstitialLoads_ = 0;
    std::map<std::string, bool> banners_; // ad unit -> visible
    std::optional<Screen> screen_;
    std::vector<std::function<void()>> due_;
};

} // namespace engine::sdk
