// The ads manager: the adapter comes from its template on the next frame, game time stands still while an ad is
// on screen and comes back as it was, and a not-loaded answer while offline reaches the caller as no internet.
#include "engine/core/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "game/ads_manager/ads_manager.h"
#include "game/core/game/internet_connection_service.h"
#include "log_capture.h"
#include "manual_clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;
using ::testing::ElementsAre;

/// An adapter whose answers the test gives: at once (`answerAtOnce`) or later through finish().
class ScriptedAdapter final : public IAdsAdapter {
public:
    // Turns true inside Initialize itself, so this adapter counts as started as soon as it has
    // been given its config.
    bool IsInitialized() const override { return started; }
    bool IsRewardedAdReady() const override { return true; }
    bool IsInterstitialAdReady() const override { return true; }
    bool IsBannerShowed() const override { return false; }
    bool IsBannerActivated() const override { return false; }
    // Differs from the 120 expected of the manager further down, which shows that the manager does
    // not pass this figure through.
    float BannerHeight() const override { return 50.0f; }
    void Initialize(const AdsInitializeConfig& config) override {
        started = true;
        given = config;
    }
    void Deinitialize() override { stopped = true; }
    // With `answerAtOnce` set, the callback runs before this call returns. Otherwise it is kept in
    // `rewarded` and the show stays pending until the test calls it. The displayed callback is
    // dropped, so nothing a test sees here can depend on it.
    void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback, const std::string&) override {
        if (answerAtOnce)
            callback(*answerAtOnce, "none");
        else
            rewarded = std::move(callback);
    }
    // Has no immediate answer: an interstitial stays pending until the test calls `interstitial`.
    void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback, const std::string&) override {
        interstitial = std::move(callback);
    }
    void AffectBannerVisible(bool) override {}

    bool started = false;
    bool stopped = false;
    // Copy of the config received, kept so that a test can read what the manager passed on.
    AdsInitializeConfig given;
    std::optional<RewardedVideoResult> answerAtOnce;
    RewardedResultCallback rewarded;
    InterstitialResultCallback interstitial;
};

struct AdsManagerWorld {
    explicit AdsManagerWorld(bool withTemplate = true) {
        // The template hands out the world's own adapter, so a test can compare pointers and steer
        // the very object the manager uses. The lambda keeps `this`, so the world has to stay
        // where it was built.
        if (withTemplate)
            templates->Add(AdsManager::RELEASE_ADAPTER, [this] { return adapter; });
    }
    /// Starts the manager and lets the template load.
    void start() {
        manager.initialize();
        // A tick of zero seconds is enough, because the load waits for the next scheduler tick and
        // not for time to pass.
        scheduler.tick(0.0, 0.0);
    }

    std::shared_ptr<ScriptedAdapter> adapter = std::make_shared<ScriptedAdapter>();
    std::shared_ptr<AdsAdapterTemplates> templates = std::make_shared<AdsAdapterTemplates>();
    engine::tasks::Scheduler scheduler;
    engine::core::FrameLoop loop;
    std::shared_ptr<InternetConnectionService> internet = std::make_shared<InternetConnectionService>(true);
    // Declared last because it is built from the members above. Members are destroyed in reverse
    // order, so the manager also goes before the scheduler and the loop it was given.
    AdsManager manager{templates, scheduler, loop, internet, std::make_shared<game::testing::ManualClock>()};
};

TEST(AdsManagerStartUp, LoadsTheReleaseAdapterOnTheNextFrameAndStartsItWithTheDefaults) {
    AdsManagerWorld world;
    int initialized = 0;
    // Subscribed before initialize() so that a report made during start-up is counted.
    auto sub = world.manager.OnInitialized().subscribe([&](const engine::rx::Unit&) { ++initialized; });
    world.manager.initialize();
    // initialize() only arranges the load, so there is still no adapter until the scheduler ticks.
    EXPECT_EQ(world.manager.LoadedAdapter(), nullptr);
    world.scheduler.tick(0.0, 0.0);
    EXPECT_EQ(world.manager.LoadedAdapter(), world.adapter);
    EXPECT_TRUE(world.manager.IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(world.adapter->given.muted);
    EXPECT_TRUE(world.adapter->given.loadRewardedAtStart);
    EXPECT_EQ(world.manager.BannerHeight(), 120.0f);
    // Disposing stops the adapter and also lets go of it. The world holds its own reference, so
    // `stopped` can still be read afterwards.
    world.manager.dispose();
    EXPECT_TRUE(world.adapter->stopped);
    EXPECT_EQ(world.manager.LoadedAdapter(), nullptr);
}

TEST(AdsManagerStartUp, WithoutAnAdapterItLogsTheFailureStillReportsStartUpAndAnswersError) {
    // Two ways to end up without an adapter: no template under the release key, or a template that
    // returns null. Each has its own log line, but the behaviour afterwards is the same.
    for (const bool templateThere : {false, true}) {
        AdsManagerWorld world(false);
        if (templateThere)
            world.templates->Add(AdsManager::RELEASE_ADAPTER, [] { return nullptr; });
        game::testing::LogCapture log;
        // The default logger is shared by the whole process, so the old one is kept and put back
        // straight after start-up. Only what start() logs ends up in the capture.
        auto previous = spdlog::default_logger();
        spdlog::set_default_logger(log.logger);
        int initialized = 0;
        auto sub = world.manager.OnInitialized().subscribe([&](const engine::rx::Unit&) { ++initialized; });
        world.start();
        spdlog::set_default_logger(previous);
        const std::string expected =
            templateThere ? "error [AdsManager] [AdsManager] ADS adapter for Release has not contains adapter component"
                          : "error [AdsManager] [AdsManager] ADS adapter for Release not found";
        EXPECT_THAT(log.linesWith("ADS adapter"), ElementsAre(expected));
        // Start-up is reported exactly once even though it failed, so code waiting for that event
        // is not left hanging.
        EXPECT_EQ(initialized, 1);
        EXPECT_FALSE(world.manager.IsRewardedAdReady());
        std::vector<std::string> heard;
        world.manager.ShowRewarded(
            [&](RewardedVideoResult r, const std::string& t) { heard.push_back(std::string(resultName(r)) + " " + t); },
            {}, "");
        world.manager.ShowInterstitial(
            [&](InterstitialVideoResult r, const std::string& t) {
                heard.push_back(std::string(resultName(r)) + " " + t);
            },
            {}, "");
        // With no adapter to ask, both shows answer before they return, with the result Error and
        // the text "error" in place of a unit.
        EXPECT_THAT(heard, ElementsAre("Error error", "Error error"));
    }
}

TEST(AdsManagerShow, GameTimeStandsStillWhileTheAdShowsAndComesBackAsItWas) {
    // The 0.0 case guards against restoring a fixed 1.0: a game that was paused before the ad must
    // still be paused after it.
    for (const double before : {1.0, 0.0}) { // playing, and already paused with a time scale of 0
        AdsManagerWorld world;
        world.start();
        world.loop.setTimeScale(before);
        std::vector<std::string> events;
        auto a = world.manager.OnAdsStartShowing().subscribe([&](const AdsType&) { events.push_back("start"); });
        auto b = world.manager.OnAdsWatched().subscribe([&](const AdsType&) { events.push_back("watched"); });
        auto c = world.manager.OnAdsStopShowing().subscribe([&](const AdsType&) { events.push_back("stop"); });
        // A value neither case uses, so the check below also fails if the callback never runs.
        double scaleInCallback = -1.0;
        world.manager.ShowRewarded(
            [&](RewardedVideoResult, const std::string&) {
                scaleInCallback = world.loop.time().timeScale;
                events.push_back("callback");
            },
            {}, "");
        // Time already stands still when ShowRewarded returns, although the adapter has reported
        // nothing about the ad being displayed.
        EXPECT_EQ(world.loop.time().timeScale, 0.0);
        // Plays the part of the ad ending. The manager's whole closing sequence runs inside this
        // call, so no tick is needed before the checks.
        world.adapter->rewarded(RewardedVideoResult::Success, "unit");
        EXPECT_EQ(scaleInCallback, before) << "restored before the caller hears the result";
        EXPECT_EQ(world.loop.time().timeScale, before);
        // The order is part of the contract: watched comes before the caller's callback, and stop
        // comes after it.
        EXPECT_THAT(events, ElementsAre("start", "watched", "callback", "stop"));
    }
}

// Here the answer arrives while ShowRewarded is still running. If time were stopped only after the
// adapter call, no later answer would come to start it again and the scale would stay at 0.
TEST(AdsManagerShow, AnAnswerInsideTheShowCallRestoresTheTimeScaleAtOnce) {
    AdsManagerWorld world;
    world.start();
    world.adapter->answerAtOnce = RewardedVideoResult::Processing;
    std::vector<std::string> heard;
    world.manager.ShowRewarded(
        [&](RewardedVideoResult r, const std::string& t) { heard.push_back(std::string(resultName(r)) + " " + t); }, {},
        "");
    EXPECT_THAT(heard, ElementsAre("Processing none"));
    EXPECT_EQ(world.loop.time().timeScale, 1.0);
}

TEST(AdsManagerShow, NotLoadedWhileOfflineReachesTheCallerAsNoInternet) {
    // The adapter gives the same NotLoaded answer in both rounds, so any difference in what the
    // caller hears comes from the connection state alone.
    for (const bool online : {true, false}) {
        AdsManagerWorld world;
        world.start();
        // Set after start-up, so both rounds begin with the same loaded adapter.
        world.internet->SetReachable(online);
        std::vector<std::string> heard;
        world.manager.ShowRewarded(
            [&](RewardedVideoResult r, const std::string& t) { heard.push_back(std::string(resultName(r)) + " " + t); },
            {}, "");
        world.manager.ShowInterstitial(
            [&](InterstitialVideoResult r, const std::string& t) {
                heard.push_back(std::string(resultName(r)) + " " + t);
            },
            {}, "");
        // Both shows are pending by now and are answered in the order they were asked for, which
        // fixes the order in `heard`. Offline, the result and the text both change: NotLoaded with
        // "none" becomes NoInternet with "noInternet".
        world.adapter->rewarded(RewardedVideoResult::NotLoaded, "none");
        world.adapter->interstitial(InterstitialVideoResult::NotLoaded, "none");
        if (online)
            EXPECT_THAT(heard, ElementsAre("NotLoaded none", "NotLoaded none"));
        else
            EXPECT_THAT(heard, ElementsAre("NoInternet noInternet", "NoInternet noInternet"));
    }
}

} // namespace
