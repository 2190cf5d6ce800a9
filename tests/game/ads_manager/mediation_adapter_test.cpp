// The mediation adapter: the SDK's answers become the game's results, one show at a time, and a new ad is asked
// for every two seconds of real time once the last request was answered, never sooner and never while offline.
#include "mediation_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game;
using engine::sdk::AdFormat;
using engine::sdk::AdLoadOutcome;
using engine::sdk::AdNetworkBehaviour;
using engine::sdk::AdShowOutcome;
using game::testing::MediationWorld;
using ::testing::ElementsAre;

// One frame, 1/60 s. It serves as the tolerance in the timing checks, since a load can only be
// seen on a frame boundary.
constexpr double kFrame = MediationWorld::kFrame;

/// The gaps between successive times.
std::vector<double> gaps(const std::vector<double>& times) {
    std::vector<double> out;
    // Starts at 1 to pair each time with the one before it: n times give n - 1 gaps, and an empty
    // or single-entry list gives none.
    for (std::size_t i = 1; i < times.size(); ++i)
        out.push_back(times[i] - times[i - 1]);
    return out;
}

TEST(MediationReload, AFailingNetworkIsAskedAgainEveryTwoSecondsNotInATightLoop) {
    MediationWorld world({AdLoadOutcome::Error});
    // Passes fall at about 0.02, 2.02, 4.02, 6.02 and 8.02 s, which makes five loads. The next
    // would come just after the 10 s are over.
    const auto loads = world.run(10.0, AdFormat::Rewarded);
    ASSERT_EQ(loads.size(), 5u) << "the first load at start-up, then one per pass";
    EXPECT_NEAR(loads[0], kFrame, 1e-9) << "the SDK is ready on the first frame and the first pass loads at once";
    for (double gap : gaps(loads))
        EXPECT_NEAR(gap, 2.0, kFrame + 1e-9);
    // Every load failed, so the retry count equals the number of requests.
    EXPECT_EQ(world.adapter->RewardedHandler()->RetryAttempt(), 5);
    // run() listed only rewarded loads, but the network counts each format separately, so the
    // interstitial total for the same 10 s can be read here.
    EXPECT_EQ(world.network->loadRequests(AdFormat::Interstitial), 5) << "interstitials reload the same way";
}

TEST(MediationReload, AClosedAdIsReplacedOnTheNextPassAndALoadedOneIsKept) {
    MediationWorld world({AdLoadOutcome::Success, 0.0, AdShowOutcome::Success, 0.0});
    EXPECT_EQ(world.run(6.0, AdFormat::Rewarded).size(), 1u) << "a loaded video needs no other load";
    ASSERT_TRUE(world.adapter->IsRewardedAdReady());
    world.adapter->ShowRewarded([](RewardedVideoResult, const std::string&) {}, {}, "");
    world.frame(); // displayed, reward and close on the ad's only frame
    // Taken right after the frame on which the ad closed, as the starting point for measuring the
    // reload delay.
    const double closedAt = world.clock->realtime;
    // run() reports only requests made during its own frames, so the load from start-up is not
    // counted again.
    const auto loads = world.run(4.0, AdFormat::Rewarded);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_GT(loads[0], closedAt);
    // The close itself does not ask for a load; the next pass does. An ad closed just after a pass
    // therefore waits almost the full 2 s, plus at most a frame of rounding.
    EXPECT_LE(loads[0] - closedAt, 2.0 + kFrame) << "within one pass of the close";
    EXPECT_TRUE(world.adapter->IsRewardedAdReady());
}

TEST(MediationReload, NothingIsAskedForOfflineAndTheNextPassAsksOnceOnlineAgain) {
    MediationWorld world({AdLoadOutcome::Success});
    // The adapter asks for this flag through a lambda, so changing it takes effect without
    // rebuilding anything. No frame has run yet, so even the first load is held back.
    world.online = false;
    EXPECT_TRUE(world.run(9.0, AdFormat::Rewarded).empty());
    world.online = true;
    // Two seconds is one pass interval, so the window holds a single pass, and its load succeeds
    // and needs no repeat.
    const auto loads = world.run(2.0, AdFormat::Rewarded);
    EXPECT_EQ(loads.size(), 1u);
}

struct ShowCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and needs each name to be unique.
    const char* name;
    AdNetworkBehaviour behaviour;
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class MediationRewardedShows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(MediationRewardedShows, AnswerEachRequestOnce) {
    MediationWorld world(GetParam().behaviour);
    // Gives the SDK time to start and the first load time to be answered before the show is
    // requested.
    world.run(1.0, AdFormat::Rewarded);
    std::vector<std::string> heard;
    int displayed = 0;
    world.adapter->ShowRewarded(
        [&](RewardedVideoResult result, const std::string& unit) {
            heard.push_back(std::string(resultName(result)) + " " + unit);
        },
        [&](const std::string&) { ++displayed; }, "win_restore_hp");
    // Longer than the 5 s ad, so a late or second answer would also land in `heard`.
    world.run(6.0, AdFormat::Rewarded);
    // Compares the whole list, so a repeated answer fails just as a missing one does.
    EXPECT_EQ(heard, GetParam().heard);
}

// Expired and NeverLoaded look alike but differ. In the first an ad was loaded and the network
// then refused to show it, which gives Error with the unit's name. In the second there was no ad
// to show, which gives NotLoaded with "none".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, MediationRewardedShows,
    ::testing::Values(
        ShowCase{"Watched", {AdLoadOutcome::Success, 0.0, AdShowOutcome::Success, 5.0}, {"Success rewarded-unit"}},
        ShowCase{"ClosedEarly",
                 {AdLoadOutcome::Success, 0.0, AdShowOutcome::Interrupted, 5.0},
                 {"Interrupted rewarded-unit"}},
        ShowCase{"DisplayFailed", {AdLoadOutcome::Success, 0.0, AdShowOutcome::Error, 5.0}, {"Error rewarded-unit"}},
        ShowCase{"Expired", {AdLoadOutcome::Success, 0.0, AdShowOutcome::NotLoaded, 5.0}, {"Error rewarded-unit"}},
        ShowCase{"NeverLoaded", {AdLoadOutcome::NoFill}, {"NotLoaded none"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs between the two shows, so the second is sure to arrive while the first is pending.
TEST(MediationShow, ASecondRequestWhileOneIsPendingIsAnsweredProcessingAtOnce) {
    MediationWorld world({AdLoadOutcome::Success, 0.0, AdShowOutcome::Success, 5.0});
    world.run(1.0, AdFormat::Rewarded);
    std::vector<std::string> first;
    std::vector<std::string> second;
    world.adapter->ShowRewarded(
        [&](RewardedVideoResult r, const std::string& u) { first.push_back(std::string(resultName(r)) + " " + u); }, {},
        "");
    world.adapter->ShowRewarded(
        [&](RewardedVideoResult r, const std::string& u) { second.push_back(std::string(resultName(r)) + " " + u); },
        {}, "");
    EXPECT_THAT(second, ElementsAre("Processing none"));
    world.run(6.0, AdFormat::Rewarded);
    EXPECT_THAT(first, ElementsAre("Success rewarded-unit")) << "the first one is not disturbed";
    // Checked again after the ad has ended: its result goes to the first caller only.
    EXPECT_THAT(second, ElementsAre("Processing none"));
}

TEST(MediationShow, AnInterstitialEndsWithSuccessWhenClosedAndErrorWhenItCannotShow) {
    // An interstitial gives no reward, so closing it early still counts as Success, whereas a
    // rewarded video reports Interrupted. Only a failure to display becomes Error.
    for (auto [outcome, expected] : {std::pair{AdShowOutcome::Success, InterstitialVideoResult::Success},
                                     std::pair{AdShowOutcome::Interrupted, InterstitialVideoResult::Success},
                                     std::pair{AdShowOutcome::Error, InterstitialVideoResult::Error}}) {
        MediationWorld world({AdLoadOutcome::Success, 0.0, outcome, 1.0});
        world.run(0.5, AdFormat::Interstitial);
        std::vector<InterstitialVideoResult> heard;
        world.adapter->ShowInterstitial([&](InterstitialVideoResult r, const std::string&) { heard.push_back(r); }, {},
                                        "pirate_restart");
        // Two seconds outlast the 1 s ad, so the close has been reported by the time the result is
        // checked.
        world.run(2.0, AdFormat::Interstitial);
        EXPECT_THAT(heard, ElementsAre(expected)) << engine::sdk::adShowOutcomeName(outcome);
    }
}

TEST(MediationAdapter, WaitsForTheSdkStartsOnlyTheHandlersAskedForAndHasNoBannerShowing) {
    AdsInitializeConfig config;
    // Only this switch is changed; rewarded loading keeps its default, so the two handlers can be
    // told apart below.
    config.loadInterstitialAtStart = false;
    MediationWorld world({AdLoadOutcome::Success}, config);
    // The world has already called Initialize, but the SDK cannot answer before the first frame.
    EXPECT_FALSE(world.adapter->IsInitialized());
    world.run(3.0, AdFormat::Rewarded);
    EXPECT_TRUE(world.adapter->IsInitialized());
    EXPECT_TRUE(world.network->muted()) << "ads play muted";
    EXPECT_TRUE(world.adapter->RewardedHandler()->IsInitialized());
    EXPECT_FALSE(world.adapter->InterstitialHandler()->IsInitialized());
    // Three seconds cover more than one pass, so zero requests means the interstitial handler is
    // idle and not merely late.
    EXPECT_EQ(world.network->loadRequests(AdFormat::Interstitial), 0);
    // A show starts the handler that was left out.
    world.adapter->ShowInterstitial([](InterstitialVideoResult, const std::string&) {}, {}, "");
    // Holds as soon as the show call returns, with no frame in between.
    EXPECT_TRUE(world.adapter->InterstitialHandler()->IsInitialized());
    EXPECT_FALSE(world.adapter->IsBannerShowed());
    // The height is reported even though no banner is showing.
    EXPECT_EQ(world.adapter->BannerHeight(), 50.0f);

    world.adapter->Deinitialize();
    EXPECT_TRUE(world.run(6.0, AdFormat::Rewarded).empty()) << "no reload after shutdown";
}

} // namespace
