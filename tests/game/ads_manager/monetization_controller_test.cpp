// The monetization controller: what each advertisement outcome gives the caller and reports to analytics, the
// music held while an ad shows, and the wait of up to ten seconds of game time for an interstitial.
#include "engine/di/container.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/scheduler.h"
#include "game/ads_manager/monetization_controller.h"
#include "game/analytics/i_analytics_broadcaster.h"
#include "game/core/ui_manager/base_popup.h"
#include "game/core/ui_manager/camera_provider.h"
#include "game/core/ui_manager/gui_manager.h"
#include "game/core/ui_manager/popup_container.h"
#include "game/core/ui_manager/popups_controller.h"
#include "log_capture.h"
#include "recording_sound_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Readiness and results the test decides; every show's callback waits in a queue for answer().
class ScriptedAdsManager final : public IAdsManager {
public:
    // All four advertisement streams come from the same subject, so a value pushed into events
    // would reach the subscribers of each of them.
    engine::rx::Observable<AdsType> OnAdsStartShowing() const override { return events.asObservable(); }
    engine::rx::Observable<AdsType> OnAdsStopShowing() const override { return events.asObservable(); }
    engine::rx::Observable<AdsType> OnAdsWatched() const override { return events.asObservable(); }
    engine::rx::Observable<AdsType> OnAdsInterrupted() const override { return events.asObservable(); }
    engine::rx::Observable<engine::rx::Unit> OnInitialized() const override { return initialized.asObservable(); }
    std::shared_ptr<IAdsAdapter> LoadedAdapter() const override { return nullptr; }
    const AdsInitializeConfig& Config() const override { return config; }
    bool IsInitialized() const override { return true; }
    bool IsRewardedAdReady() const override { return rewardedReady; }
    bool IsInterstitialAdReady() const override { return interstitialReady; }
    bool IsBannerShowed() const override { return false; }
    float BannerHeight() const override { return 0.0f; }
    bool HasInternet() const override { return online; }
    void Initialize() override {}
    // Answers in one of two ways. With scripted answers queued, the callback runs inside this
    // call, so a whole chain of attempts can finish without a tick. With none queued, the callback
    // is stored and the test answers later through pendingRewarded.
    void ShowRewarded(RewardedResultCallback callback, AdDisplayedCallback, const std::string&) override {
        ++rewardedShows;
        if (!rewardedAnswers.empty()) {
            // Taken off the queue before the callback runs, because the callback may lead to
            // another ShowRewarded call nested in this one, and that call must find the next
            // answer in front.
            const RewardedVideoResult r = rewardedAnswers.front();
            rewardedAnswers.pop_front();
            callback(r, "unit");
            return;
        }
        // One callback is kept at a time; a second unanswered show replaces the first.
        pendingRewarded = std::move(callback);
    }
    void ShowInterstitial(InterstitialResultCallback callback, AdDisplayedCallback, const std::string&) override {
        ++interstitialShows;
        // Interstitials have no scripted answers, so a test must call this callback itself to end
        // the ad.
        pendingInterstitial = std::move(callback);
    }
    void ActivateBanner(bool) override {}
    void LogError(const std::string&) const override {}
    void Log(const std::string&) const override {}

    // By default both kinds of ad are ready and the device is online, so a test changes only the
    // condition it is about.
    bool rewardedReady = true;
    bool interstitialReady = true;
    bool online = true;
    int rewardedShows = 0;
    int interstitialShows = 0;
    /// Answered inside the show call, in turn; when empty the show waits for pendingRewarded.
    std::deque<RewardedVideoResult> rewardedAnswers;
    RewardedResultCallback pendingRewarded;
    InterstitialResultCallback pendingInterstitial;
    AdsInitializeConfig config;
    engine::rx::Subject<AdsType> events;
    engine::rx::Subject<engine::rx::Unit> initialized;
};

struct Sent {
    AnalyticsNetwork networks;
    std::string name;
    AnalyticsProperties properties;
};

class RecordingAnalytics final : public IAnalyticsManager {
public:
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    void SendEvent(AnalyticsNetwork networks, std::string_view name, const AnalyticsProperties& properties) override {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call.
        sent.push_back({networks, std::string(name), properties});
    }
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }
    void SetProperties(const AnalyticsProperties&) override {}
    /// "name key=value ..." of each event.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) {
            // The network mask is printed as a plain number after "@", so one string comparison
            // covers the name, the networks and the properties in their order, as in
            // "ad_not_available@8 ad_type=rewarded".
            std::string line = s.name + "@" + std::to_string(static_cast<unsigned>(s.networks));
            for (const auto& [key, value] : s.properties)
                line += " " + key + "=" +
                        std::visit(
                            [](const auto& v) {
                                // std::visit needs the same return type for every alternative,
                                // here std::string. Strings pass through unchanged, and
                                // std::to_string has no overload for them, so the choice must be
                                // made at compile time. The number 3 becomes "3", which gives
                                // "restore_hp=3".
                                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                    return v;
                                else
                                    return std::to_string(v);
                            },
                            value);
            out.push_back(line);
        }
        return out;
    }
    std::vector<Sent> sent;
};

struct ControllerWorld {
    /// Steps of game time (scaled) of `seconds` each, `count` times.
    void step(double seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Frame streams move before the scheduler in each step and both get the same seconds,
            // so work waiting on either one sees the same amount of game time.
            frames.tick(seconds, seconds);
            scheduler.tick(seconds, seconds);
            elapsed += seconds;
        }
    }
    // The returned callback points back to this world, so the world must outlive any show that is
    // still unanswered.
    IMonetizationController::DoneCallback record() {
        return [this](bool ok) { done.push_back(ok); };
    }

    std::shared_ptr<ScriptedAdsManager> ads = std::make_shared<ScriptedAdsManager>();
    std::shared_ptr<game::testing::RecordingSoundService> sound =
        std::make_shared<game::testing::RecordingSoundService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::rx::FrameStreams frames;
    engine::tasks::Scheduler scheduler;
    // Members are built in declaration order, so everything passed here has to be declared above.
    // In the same way the controller is destroyed before the scheduler and the streams it was
    // given.
    MonetizationController controller{ads, sound, analytics, scheduler, frames};
    // One entry for each callback, so a comparison checks how often the caller was answered as
    // well as the answer.
    std::vector<bool> done;
    double elapsed = 0.0;
};

// One way a rewarded show can end, with the answers the caller must get and the exact analytics
// lines that must follow.
struct RewardedCase {
    const char* name;
    RewardedVideoResult result;
    std::vector<bool> done;
    std::vector<std::string> sent;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedOutcomes : public ::testing::TestWithParam<RewardedCase> {};

// No answers are scripted, so the show stays open after the request. That lets the test check the
// state during the ad, music paused and caller not yet answered, apart from the state after it.
TEST_P(RewardedOutcomes, HoldTheMusicReportAndCallBack) {
    ControllerWorld world;
    world.controller.ShowRewardedVideo(world.record(), "win_restore_hp", AnalyticsProperties{{"restore_hp", 3}});
    EXPECT_THAT(world.sound->musicHolds, ElementsAre("pause")) << "before the ad";
    EXPECT_THAT(world.done, IsEmpty()) << "the caller waits for the ad";
    // Ends the ad by hand. The music, the caller and analytics must all be served inside this
    // call, as no tick follows.
    world.ads->pendingRewarded(GetParam().result, "unit");
    EXPECT_THAT(world.sound->musicHolds, ElementsAre("pause", "resume"));
    EXPECT_EQ(world.done, GetParam().done);
    EXPECT_EQ(world.analytics->lines(), GetParam().sent);
}

// An ad closed early is reported with result=error, while the offline result gives the caller
// false and sends no event. The extra property restore_hp=3 follows result and reason in the line.
INSTANTIATE_TEST_SUITE_P(
    Results, RewardedOutcomes,
    ::testing::Values(RewardedCase{"Watched",
                                   RewardedVideoResult::Success,
                                   {true},
                                   {"show_reward@76 result=success reason=win_restore_hp restore_hp=3"}},
                      RewardedCase{"ClosedEarly",
                                   RewardedVideoResult::Interrupted,
                                   {false},
                                   {"show_reward@76 result=error reason=win_restore_hp restore_hp=3"}},
                      RewardedCase{"Offline", RewardedVideoResult::NoInternet, {false}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller gets one answer and analytics one event however many attempts were made.
TEST(RewardedVideo, AFailedShowStartsOverAFewTimesThenReportsAnError) {
    ControllerWorld world;
    // The Success in fourth place must not be reached. If the controller tried that often, the
    // caller would get true, so the false expected below shows that it gave up earlier.
    world.ads->rewardedAnswers = {RewardedVideoResult::Processing, RewardedVideoResult::Error,
                                  RewardedVideoResult::NotLoaded, RewardedVideoResult::Success};
    world.controller.ShowRewardedVideo(world.record(), "lose_restore_hp", std::nullopt);
    EXPECT_EQ(world.ads->rewardedShows, MonetizationController::kMaxRewardedAttempts);
    EXPECT_THAT(world.done, ElementsAre(false));
    EXPECT_THAT(world.analytics->lines(), ElementsAre("show_reward@76 result=error reason=lose_restore_hp"));

    // One error followed by a success: the failed attempt leaves no trace in the answers or in the
    // events.
    ControllerWorld recovering;
    recovering.ads->rewardedAnswers = {RewardedVideoResult::Error, RewardedVideoResult::Success};
    recovering.controller.ShowRewardedVideo(recovering.record(), "increase_gold_x2", std::nullopt);
    EXPECT_THAT(recovering.done, ElementsAre(true));
    EXPECT_THAT(recovering.analytics->lines(), ElementsAre("show_reward@76 result=success reason=increase_gold_x2"));
}

// Here the ad is known to be missing before any show starts, unlike the NoInternet result above,
// which comes from a show and sends nothing. The event must be sent whether or not there is a
// connection.
TEST(RewardedVideo, WithoutAReadyVideoItReportsAdNotAvailableAndTheOfferGoesOnOnlineAndOffline) {
    for (const bool online : {true, false}) {
        ControllerWorld world;
        world.ads->rewardedReady = false;
        world.ads->online = online;
        world.controller.ShowRewardedVideo(world.record(), "lose_restore_hp", std::nullopt);
        EXPECT_THAT(world.analytics->lines(), ElementsAre("ad_not_available@8 ad_type=rewarded"));
        EXPECT_THAT(world.done, ElementsAre(false)) << (online ? "online" : "offline");
        // The music is held only for an ad that is really shown, so without one there is neither a
        // pause nor a resume.
        EXPECT_THAT(world.sound->musicHolds, IsEmpty());
    }
}

TEST(Interstitial, AReadyOneShowsAtOnceAndReportsItsEnd) {
    ControllerWorld world;
    world.controller.ShowInterstitial(world.record(), "pirate_restart", std::nullopt);
    // Must stop the test when no callback was stored, because the next statement calls it. No
    // step() came before, so the show has to start inside the request itself.
    ASSERT_TRUE(world.ads->pendingInterstitial);
    world.ads->pendingInterstitial(InterstitialVideoResult::Success, "unit");
    EXPECT_THAT(world.done, ElementsAre(true));
    EXPECT_THAT(world.sound->musicHolds, ElementsAre("pause", "resume"));
    EXPECT_THAT(world.analytics->lines(), ElementsAre("show_interstitial@76 result=success reason=pirate_restart"));
}

// The missing ad is reported at once, and the wait then looks again every 100 ms of game time.
// Steps of 50 ms make every second step a check.
TEST(Interstitial, OneThatLoadsWhileWaitingShowsAfterTheNextCheck) {
    ControllerWorld world;
    world.ads->interstitialReady = false;
    world.controller.ShowInterstitial(world.record(), "pirate_restart", std::nullopt);
    EXPECT_THAT(world.analytics->lines(), ElementsAre("ad_not_available@8 ad_type=interstitial"));
    constexpr double kStep = 0.05;
    // 46 steps of 0.05 s make 2.3 s, which is a check time with no ad ready. The ad loads after
    // it, step 47 at 2.35 s falls between two checks, and step 48 at 2.4 s finds it.
    world.step(kStep, 46); // 2.3 s
    world.ads->interstitialReady = true;
    world.step(kStep, 1);
    EXPECT_EQ(world.ads->interstitialShows, 0) << "the checks come every 100 ms";
    world.step(kStep, 1); // 2.4 s
    EXPECT_EQ(world.ads->interstitialShows, 1);
    // After a wait the result goes the same way as for an immediate show: an error answers the
    // caller with false.
    world.ads->pendingInterstitial(InterstitialVideoResult::Error, "unit");
    EXPECT_THAT(world.done, ElementsAre(false));
}

TEST(Interstitial, NoneWithinTenSecondsOfGameTimeReportsATimeout) {
    ControllerWorld world;
    world.ads->interstitialReady = false;
    world.controller.ShowInterstitial(world.record(), "pirate_restart", std::nullopt);
    // The scheduler and the streams are still ticked 600 times here, so a wait that counted ticks
    // would end too early and fail the test.
    world.step(0.0, 600); // game time stands still (an ad on screen, say): no time-out
    // 99 steps of 0.1 s give 9.9 s, still inside the limit. The three steps further down bring
    // 10.2 s, which is past it.
    world.step(0.1, 99);
    EXPECT_THAT(world.done, IsEmpty());
    world.step(0.1, 3);
    EXPECT_THAT(world.done, ElementsAre(false));
    EXPECT_THAT(world.analytics->lines(),
                ElementsAre("ad_not_available@8 ad_type=interstitial", "show_interstitial@76 result=timeout"));
    // An ad that becomes ready after the time-out must not appear. Twenty steps add 2 s, room for
    // many checks if the wait were still running.
    world.ads->interstitialReady = true;
    world.step(0.1, 20);
    EXPECT_EQ(world.ads->interstitialShows, 0) << "the wait is over";
}

// Disposing leaves the caller without any answer, not even false.
TEST(Interstitial, AWaitOfADisposedControllerEndsWithoutAnswer) {
    ControllerWorld world;
    world.ads->interstitialReady = false;
    world.controller.ShowInterstitial(world.record(), "pirate_restart", std::nullopt);
    world.controller.dispose();
    world.ads->interstitialReady = true;
    // 150 steps make 15 s, so both the ready ad and the ten-second limit get their chance to end
    // the wait, and neither may do so.
    world.step(0.1, 150);
    EXPECT_THAT(world.done, IsEmpty());
    EXPECT_EQ(world.ads->interstitialShows, 0);
}

/// The popups the controller can ask for: a win popup and nothing else.
struct PopupWorld {
    // The members are already built when this body runs, so previousLogger holds the old default
    // logger before it is replaced below.
    PopupWorld() {
        auto table = std::make_shared<PopupContainer>();
        // Only WIN_POPUP has a factory, so a request for any other type takes the failure path.
        table->Add({PopupType::WIN_POPUP, [](engine::di::Container&) -> std::unique_ptr<BasePopup> {
                        return std::make_unique<BasePopup>(PopupType::WIN_POPUP, "Win");
                    }});
        popups->Construct(table);
        spdlog::set_default_logger(log.logger);
    }
    // The default logger belongs to the whole process. Without this the tests that follow would
    // keep writing to the log of this world.
    ~PopupWorld() { spdlog::set_default_logger(previousLogger); }

    // Declared first because the popups and the controller below borrow its scheduler and streams.
    // It also contains a controller of its own without popups; the tests use the outer one, and
    // both share the same services.
    ControllerWorld ads;
    engine::ui::UiNode root{"Popups"};
    std::shared_ptr<PopupsController> popups = std::make_shared<PopupsController>(ads.scheduler, root);
    engine::di::Container container;
    MonetizationController controller{
        ads.ads,       ads.sound,  ads.analytics,
        ads.scheduler, ads.frames, std::make_shared<GuiManager>(std::make_shared<CameraProvider>(), popups),
        &container};
    std::shared_ptr<spdlog::logger> previousLogger = spdlog::default_logger();
    game::testing::LogCapture log;
};

TEST(MonetizationPopups, APopupAskedForByTypeIsHandedOverHiddenAndShowsAndHidesThroughTheController) {
    PopupWorld world;
    BasePopup* got = nullptr;
    // The callback has to run before this call returns, since nothing ticks the scheduler before
    // the pointer is checked.
    world.controller.GetPopupByType<BasePopup>(PopupType::WIN_POPUP, [&](BasePopup* popup) { got = popup; });
    ASSERT_NE(got, nullptr) << "no popup was up: handed over at once";
    EXPECT_EQ(got->GetPopupType(), PopupType::WIN_POPUP);
    std::vector<std::string> events;
    // Declared after the events it writes to, so the subscriptions end before the list is
    // destroyed.
    engine::rx::CompositeDisposable watch;
    watch.add(got->OnPopupShowed().subscribe([&](IPopup*) { events.push_back("showed"); }));
    watch.add(got->OnPopupHidden().subscribe([&](IPopup*) { events.push_back("hidden"); }));
    // Showing and hiding are static calls on the popup that was handed over. Both results have
    // succeeded as soon as the calls return, without a tick.
    auto shown = MonetizationController::ShowPopup(*got);
    EXPECT_TRUE(shown.isSucceeded());
    auto hidden = MonetizationController::HidePopup(*got);
    EXPECT_TRUE(hidden.isSucceeded());
    EXPECT_THAT(events, ElementsAre("showed", "hidden"));
    EXPECT_THAT(world.log.lines(), IsEmpty());
}

// Covers two causes: a type without a template, and a controller without a GUI manager. In both
// the callback is never called, so a caller cannot count on getting a null pointer.
TEST(MonetizationPopups, APopupThatCannotBeHadIsLoggedAndNothingIsHandedOver) {
    PopupWorld world;
    bool called = false;
    // Two lines are logged, one for the missing template and one for the failed request. The
    // second case below logs only the latter, because no popups are there to search.
    world.controller.GetPopupByType<BasePopup>(PopupType::LOSE_POPUP, [&](BasePopup*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_THAT(world.log.lines(), ElementsAre("error {Popups} Can't get popup template for popup type: LOSE_POPUP",
                                               "error  Can't get LOSE_POPUPPopup"));

    world.log.clear();
    // The GUI manager and the container are left out here, so even WIN_POPUP, which the table of
    // this world knows, cannot be had.
    MonetizationController withoutPopups{world.ads.ads, world.ads.sound, world.ads.analytics, world.ads.scheduler,
                                         world.ads.frames};
    withoutPopups.GetPopupByType<BasePopup>(PopupType::WIN_POPUP, [&](BasePopup*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_THAT(world.log.lines(), ElementsAre("error  Can't get WIN_POPUPPopup"));
}

} // namespace
