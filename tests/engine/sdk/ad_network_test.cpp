// The local ad network: loads and shows answer as configured, only from update(), in the order a mediation layer
// relies on; ads last their duration of real time, and closing a rewarded one early earns nothing.
#include "engine/sdk/ad_network.h"
#include "sdk_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine::sdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One unit id serves both formats, so the tests can tell whether ads are kept apart by format and
// not just by id.
constexpr const char* kUnit = "unit-1";

/// Every callback of one format, as "event" or "event code".
struct Heard {
    // Subscribes before the test makes any request, so no answer can be missed. The handlers
    // capture this, so the object must not be copied or moved while subscribed. Failures keep
    // their numeric code, which lets a test tell one reason from another.
    Heard(AdNetwork& network, AdFormat format) {
        AdEvents& e = network.events(format);
        subs.add(e.loaded.subscribe([this](const std::string&) { seen.push_back("loaded"); }));
        subs.add(e.loadFailed.subscribe(
            [this](const AdFailure& f) { seen.push_back("load_failed " + std::to_string(f.error.code)); }));
        subs.add(e.displayed.subscribe([this](const std::string&) { seen.push_back("displayed"); }));
        subs.add(e.receivedReward.subscribe([this](const std::string&) { seen.push_back("reward"); }));
        subs.add(e.hidden.subscribe([this](const std::string&) { seen.push_back("hidden"); }));
        subs.add(e.displayFailed.subscribe(
            [this](const AdFailure& f) { seen.push_back("display_failed " + std::to_string(f.error.code)); }));
    }
    // Hands over the events and empties the list, so each check sees just what has arrived since
    // the previous one.
    std::vector<std::string> take() { return std::exchange(seen, {}); }

    std::vector<std::string> seen;
    engine::rx::CompositeDisposable subs;
};

// One configured load outcome, with what must be heard after a single update and whether an ad is
// then ready.
struct LoadCase {
    const char* name;
    AdLoadOutcome outcome;
    std::vector<std::string> heard;
    bool ready;
};

// GoogleTest finds this by argument type and prints the case's name in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class AdNetworkLoads : public ::testing::TestWithParam<LoadCase> {};

// The first take comes between load and update. It would catch an answer given inside load, which
// a caller not yet prepared for callbacks could not handle.
TEST_P(AdNetworkLoads, AnswerOnTheNextUpdateAsConfigured) {
    auto clock = std::make_shared<sdk_test::HandClock>();
    AdNetwork network({GetParam().outcome}, clock);
    Heard heard(network, AdFormat::Rewarded);
    network.load(AdFormat::Rewarded, kUnit);
    EXPECT_THAT(heard.take(), IsEmpty()) << "never inside the call";
    network.update();
    EXPECT_EQ(heard.take(), GetParam().heard);
    EXPECT_EQ(network.isReady(AdFormat::Rewarded, kUnit), GetParam().ready);
    EXPECT_FALSE(network.isReady(AdFormat::Interstitial, kUnit)) << "each format keeps its own ads";
}

// The last argument turns the case's name into the test's suffix, so names must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdNetworkLoads,
                         ::testing::Values(LoadCase{"Success", AdLoadOutcome::Success, {"loaded"}, true},
                                           LoadCase{"Error", AdLoadOutcome::Error, {"load_failed -1009"}, false},
                                           LoadCase{"NoFill", AdLoadOutcome::NoFill, {"load_failed 204"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdNetworkLoad, ASlowLoadAnswersOnceItsDelayHasPassed) {
    auto clock = std::make_shared<sdk_test::HandClock>();
    AdNetwork network({AdLoadOutcome::Slow, 3.0}, clock);
    Heard heard(network, AdFormat::Interstitial);
    network.load(AdFormat::Interstitial, kUnit);
    // A second load of the same unit while the first is pending is neither merged nor dropped,
    // hence two "loaded" events.
    network.load(AdFormat::Interstitial, kUnit);
    clock->realtime = 2.9;
    network.update();
    EXPECT_THAT(heard.take(), IsEmpty());
    // The limit itself counts as passed: at 2.9 nothing is heard, at exactly 3.0 both loads
    // answer.
    clock->realtime = 3.0;
    network.update();
    EXPECT_THAT(heard.take(), ElementsAre("loaded", "loaded")) << "every load gets its own answer";
}

// One show outcome, split at the ad's duration. An empty atEnd means the show was already over
// after the first update and must stay silent later.
struct ShowCase {
    const char* name;
    AdFormat format;
    AdShowOutcome outcome;
    std::vector<std::string> atOnce; ///< heard on the update after show()
    std::vector<std::string> atEnd;  ///< heard when the duration has passed
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class AdNetworkShows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdNetworkShows, EndAsConfiguredAfterTheirDuration) {
    const ShowCase& c = GetParam();
    auto clock = std::make_shared<sdk_test::HandClock>();
    // The settings go by position: load outcome, load delay, show outcome, show duration. A delay
    // of 0.0 lets the first update finish the load.
    AdNetwork network({AdLoadOutcome::Success, 0.0, c.outcome, 5.0}, clock);
    Heard heard(network, c.format);
    network.load(c.format, kUnit);
    network.update();
    // Throws away the "loaded" event, so the comparisons below hold nothing but what the show
    // causes.
    heard.take();
    network.show(c.format, kUnit, "placement");
    // The ad is used up by the call itself, before any update and whatever the outcome, including
    // the failing ones.
    EXPECT_FALSE(network.isReady(c.format, kUnit)) << "an ad is shown once";
    network.update();
    EXPECT_EQ(heard.take(), c.atOnce);
    clock->realtime = 4.9;
    network.update();
    EXPECT_THAT(heard.take(), IsEmpty());
    // The duration includes its end: at 4.9 the ad still runs, at 5.0 it finishes.
    clock->realtime = 5.0;
    network.update();
    EXPECT_EQ(heard.take(), c.atEnd);
    EXPECT_FALSE(network.showing());
}

// A watched rewarded ad gives its reward before it reports being hidden, so a listener that
// settles on "hidden" already knows the result. An interrupted one is hidden without a reward. The
// error case is displayed first and then fails, whereas the expired case is never displayed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdNetworkShows,
    ::testing::Values(
        ShowCase{"RewardedWatched", AdFormat::Rewarded, AdShowOutcome::Success, {"displayed"}, {"reward", "hidden"}},
        ShowCase{"RewardedInterrupted", AdFormat::Rewarded, AdShowOutcome::Interrupted, {"displayed"}, {"hidden"}},
        ShowCase{"RewardedFailing", AdFormat::Rewarded, AdShowOutcome::Error, {"displayed", "display_failed -23"}, {}},
        ShowCase{"RewardedExpired", AdFormat::Rewarded, AdShowOutcome::NotLoaded, {"display_failed -24"}, {}},
        ShowCase{"InterstitialWatched", AdFormat::Interstitial, AdShowOutcome::Success, {"displayed"}, {"hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdNetworkShow, TheAdOnScreenCountsDownAndClosingItEarlyEarnsNoReward) {
    auto clock = std::make_shared<sdk_test::HandClock>();
    AdNetwork network({AdLoadOutcome::Success, 0.0, AdShowOutcome::Success, 5.0}, clock);
    Heard heard(network, AdFormat::Rewarded);
    network.load(AdFormat::Rewarded, kUnit);
    network.update();
    network.show(AdFormat::Rewarded, kUnit, "win");
    network.update();
    clock->realtime = 2.0;
    ASSERT_TRUE(network.showing());
    EXPECT_EQ(network.showing()->placement, "win");
    // The clock moved after the last update, so the elapsed time is worked out from the clock when
    // asked for, not stored by update.
    EXPECT_DOUBLE_EQ(network.showing()->elapsedSeconds, 2.0);
    // Closed at 2 of 5 seconds. The configured outcome is Success, yet the reward is left out
    // because the duration was not reached.
    network.closeShowing();
    network.update();
    EXPECT_THAT(heard.take(), ElementsAre("loaded", "displayed", "hidden"));
    EXPECT_FALSE(network.showing());
}

TEST(AdNetworkShow, AShowWithoutAnAdOrOverAnotherOneFailsAndLeavesTheFirstOnScreen) {
    auto clock = std::make_shared<sdk_test::HandClock>();
    AdNetwork network({}, clock);
    Heard rewarded(network, AdFormat::Rewarded);
    Heard interstitial(network, AdFormat::Interstitial);
    // Nothing has been loaded for this format, which gives -24, the same code as the expired case
    // above.
    network.show(AdFormat::Rewarded, kUnit, "");
    network.update();
    EXPECT_THAT(rewarded.take(), ElementsAre("display_failed -24"));

    network.load(AdFormat::Rewarded, kUnit);
    network.load(AdFormat::Interstitial, kUnit);
    network.update();
    network.show(AdFormat::Rewarded, kUnit, "");
    // The rewarded show has claimed the screen although no update has run since. This one has its
    // ad loaded and fails with -23 for being second; as the refusal does not use up the ad, it can
    // be shown later.
    network.show(AdFormat::Interstitial, kUnit, "");
    network.update();
    EXPECT_THAT(interstitial.take(), ElementsAre("loaded", "display_failed -23"));
    ASSERT_TRUE(network.showing());
    EXPECT_EQ(network.showing()->format, AdFormat::Rewarded);
    EXPECT_TRUE(network.isReady(AdFormat::Interstitial, kUnit)) << "the refused interstitial stays loaded";
}

// Initialization is finished by update, not by the initialize call. The second update shows that
// the event is sent once and not on each tick.
TEST(AdNetworkSetUp, TheSdkReportsItselfReadyOnTheNextUpdate) {
    AdNetwork network({}, std::make_shared<sdk_test::HandClock>());
    int ready = 0;
    auto sub = network.onSdkInitialized().subscribe([&](const engine::rx::Unit&) { ++ready; });
    network.setSdkKey("key");
    network.initialize();
    EXPECT_FALSE(network.isInitialized());
    network.update();
    network.update();
    EXPECT_TRUE(network.isInitialized());
    EXPECT_EQ(ready, 1);
}

} // namespace
