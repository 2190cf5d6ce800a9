// Reward offers: when each applies, what it offers, and that its reward comes only once the advertisement
// reports back (success or not), with the values fixed when the offer was built.
#include "game/core/game/game_reward_service.h"

#include "core/game/in_memory_prefs.h"
#include "game/ads_manager/i_monetization_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace game;

namespace {

/// Records every advertisement request and lets the test answer it, or never answer it (offline, no video).
class ScriptedMonetization final : public IMonetizationController {
public:
    // Keeps the callback unanswered until a test calls answer(), which separates what happens on
    // the request from what happens on the report.
    struct Request {
        bool rewarded = false;
        std::string reason;
        std::optional<AnalyticsProperties> parameters;
        DoneCallback onDone;
    };

    void ShowInterstitial(DoneCallback onDone, std::string reason,
                          std::optional<AnalyticsProperties> parameters) override {
        requests.push_back({false, std::move(reason), std::move(parameters), std::move(onDone)});
    }
    void ShowRewardedVideo(DoneCallback onDone, std::string reason,
                           std::optional<AnalyticsProperties> parameters) override {
        requests.push_back({true, std::move(reason), std::move(parameters), std::move(onDone)});
    }
    /// Answers the latest request.
    void answer(bool ok) { requests.back().onDone(ok); }

    // Needs at least one entry before answer() is called, as it uses back(). An answered request
    // stays in the list, so tests can still inspect it, and answering again would run its callback
    // again.
    std::vector<Request> requests;
};

struct GameRewardServiceTest : ::testing::Test {
    static constexpr int kMaxHealth = 50;

    // Declared before handler, which is built from it, and therefore destroyed after it.
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<GameStatService> stats = game::testing::makeInMemoryStatService(kMaxHealth);
    std::shared_ptr<ScriptedMonetization> ads = std::make_shared<ScriptedMonetization>();
    std::unique_ptr<GameRewardService> service;
    // Counts runs of the continuation, so a test can tell "not yet" (0) from "once" (1) and from
    // "twice" (2).
    int continued = 0;

    GameRewardServiceTest() {
        // The handler is registered before the service is created, so the service can resolve it
        // at any point, even in its constructor.
        lazy->WithInstance(handler);
        service = std::make_unique<GameRewardService>(lazy, stats, ads);
    }

    GameRewardService::Continuation continuation() {
        return [this] { ++continued; };
    }
    // The health is stored as given, without clamping to the maximum of 50; tests use this to
    // start from 55 or from negative values.
    ElementEntity* makeBoat(int health) {
        auto configuration = std::make_shared<BoatConfiguration>();
        configuration->maxHealth = kMaxHealth;
        ElementEntity* boat = handler->CreateElementEntity();
        boat->AddBoatConfiguration(configuration);
        boat->AddHealth(health);
        return boat;
    }
    // The two counters start at different values, 2 and 5, so raising the wrong one, or both,
    // shows up in the checks.
    StatisticEntity* makeSession(int gold) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->isSessionStatistic(true);
        s->isInformation(true);
        s->AddScoreAmount(gold);
        s->AddTotalWinRewardShowed(2);
        s->AddTotalLoseRewardShowed(5);
        return s;
    }
    // Differs from the session entity by its flag only in kind: both carry a score, and the gold
    // offer reads this one and adds to the session's.
    StatisticEntity* makeLevelStatistic(int gold) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->isLevelStatistic(true);
        s->isInformation(true);
        s->AddScoreAmount(gold);
        return s;
    }
    // ASSERT_NE returns from this helper only, so the calling test goes on after a null offer.
    // Amount and description are passed separately because they need not match: the paid offer can
    // have amount 100 and text "900".
    static void expectOffer(const std::shared_ptr<RewardData>& offer, int amount, const std::string& description) {
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->RewardType(), RewardType::RESTORE_HEALTH);
        EXPECT_EQ(offer->Amount(), amount);
        EXPECT_EQ(offer->Description(), description);
        EXPECT_TRUE(offer->Action());
    }
};

TEST_F(GameRewardServiceTest, RestoreOffersGiveTheMissingHealthUpToFive) {
    struct Case {
        int health;
        std::optional<int> amount; // none: no offer
    };
    // The amount is 50 minus the health, capped at 5: 47 gives 3, 10 would give 40 and gives 5,
    // and -2 would give 52 and gives 5. At 50 nothing is missing and at 55 the difference is
    // negative, so there is no offer.
    for (const Case c : {Case{50, {}}, Case{55, {}}, Case{49, 1}, Case{47, 3}, Case{45, 5}, Case{10, 5}, Case{-2, 5}}) {
        SCOPED_TRACE(c.health);
        ElementEntity* boat = makeBoat(c.health);
        for (auto offer : {service->PrepareWinpopupRewardData(continuation()),
                           service->PrepareLosePopupRewardData(continuation())}) {
            if (c.amount)
                expectOffer(offer, *c.amount, std::to_string(*c.amount));
            else
                EXPECT_EQ(offer, nullptr);
        }
        // Leaves one boat at a time for the service to find, and none for the checks after the
        // loop.
        boat->destroy();
    }
    // No boat: nothing to restore.
    EXPECT_EQ(service->PrepareWinpopupRewardData(continuation()), nullptr);
    EXPECT_EQ(service->PrepareLosePopupRewardData(continuation()), nullptr);
}

TEST_F(GameRewardServiceTest, WinRestoreIsGrantedWhenTheVideoReportsBackWhateverItsResult) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Both passes share one fixture, so the counter and the requests are reset here and the
        // entities destroyed at the end.
        continued = 0;
        ads->requests.clear();
        ElementEntity* boat = makeBoat(47);
        StatisticEntity* session = makeSession(0);
        auto offer = service->PrepareWinpopupRewardData(continuation());
        ASSERT_NE(offer, nullptr);

        // Action() returns the stored callable; the second pair of parentheses runs it.
        offer->Action()();
        ASSERT_EQ(ads->requests.size(), 1u);
        const auto& request = ads->requests[0];
        EXPECT_TRUE(request.rewarded);
        EXPECT_EQ(request.reason, "win_restore_hp");
        EXPECT_EQ(request.parameters, (AnalyticsProperties{{"restore_hp", AnalyticsValue{std::int32_t{3}}}}));
        // Nothing is granted while the video is still showing.
        EXPECT_EQ(boat->health().Value, 47);
        EXPECT_EQ(session->totalWinRewardShowed().Value, 2);
        EXPECT_EQ(continued, 0);

        ads->answer(ok);
        // 47 plus the 3 promised points. The result is the same for ok true and false, because
        // only the report itself matters.
        EXPECT_EQ(boat->health().Value, 50);
        EXPECT_EQ(session->totalWinRewardShowed().Value, 3);
        EXPECT_EQ(session->totalLoseRewardShowed().Value, 5);
        EXPECT_EQ(continued, 1);
        boat->destroy();
        session->destroy();
    }
}

TEST_F(GameRewardServiceTest, AVideoThatNeverReportsBackGrantsNothing) {
    ElementEntity* boat = makeBoat(30);
    StatisticEntity* session = makeSession(0);
    // Both offers are run and neither is answered, so both requests stay open and every value
    // keeps its starting state.
    service->PrepareLosePopupRewardData(continuation())->Action()();
    service->PrepareWinpopupRewardData(continuation())->Action()();
    EXPECT_EQ(ads->requests.size(), 2u);
    EXPECT_EQ(boat->health().Value, 30);
    EXPECT_EQ(session->totalWinRewardShowed().Value, 2);
    EXPECT_EQ(session->totalLoseRewardShowed().Value, 5);
    EXPECT_EQ(continued, 0);
}

TEST_F(GameRewardServiceTest, LoseRestoreStartsFromTheHealthAtBuildAndRepairsTheBoat) {
    ElementEntity* boat = makeBoat(-2);
    boat->isMakeBroken(true);
    StatisticEntity* session = makeSession(0);
    auto offer = service->PrepareLosePopupRewardData(continuation());
    expectOffer(offer, 5, "5");

    boat->ReplaceHealth(20); // the offer is not re-evaluated
    offer->Action()();
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_TRUE(ads->requests[0].rewarded);
    EXPECT_EQ(ads->requests[0].reason, "lose_restore_hp");
    EXPECT_FALSE(ads->requests[0].parameters.has_value());
    // The repair waits for the report just as the health does.
    EXPECT_TRUE(boat->isMakeBroken());

    ads->answer(false);
    // The health at build was -2 and counts as 0, so the result is 0 + 5 = 5. Adding to the raw
    // value would give 3, and adding to the current health would give 25.
    EXPECT_EQ(boat->health().Value, 5);
    EXPECT_FALSE(boat->isMakeBroken());
    EXPECT_EQ(session->totalLoseRewardShowed().Value, 6);
    EXPECT_EQ(session->totalWinRewardShowed().Value, 2);
    EXPECT_EQ(continued, 1);
}

TEST_F(GameRewardServiceTest, RestoreWithoutSessionStatisticStillHealsAndContinues) {
    ElementEntity* boat = makeBoat(40);
    service->PrepareWinpopupRewardData(continuation())->Action()();
    ads->answer(true);
    // Ten points are missing and five are granted, 40 + 5. With no session entity there is no
    // counter to raise, and that must stop neither the healing nor the continuation.
    EXPECT_EQ(boat->health().Value, 45);
    EXPECT_EQ(continued, 1);
}

TEST_F(GameRewardServiceTest, GoldOfferTriplesAtFullHealthElseDoubles) {
    makeSession(100);
    ElementEntity* boat = makeBoat(50);
    expectOffer(service->PrepareGoldIncreaseWinpopupRewardData(continuation()), 3, "x3");
    boat->ReplaceHealth(49);
    expectOffer(service->PrepareGoldIncreaseWinpopupRewardData(continuation()), 2, "x2");
    // The session still exists here, so the null offer below is due to the missing boat alone.
    boat->destroy();
    EXPECT_EQ(service->PrepareGoldIncreaseWinpopupRewardData(continuation()), nullptr);
}

TEST_F(GameRewardServiceTest, GoldOfferNeedsASessionStatistic) {
    // The boat has full health, which would otherwise earn the x3 offer, so only the absent
    // session can prevent it.
    makeBoat(50);
    EXPECT_EQ(service->PrepareGoldIncreaseWinpopupRewardData(continuation()), nullptr);
}

TEST_F(GameRewardServiceTest, GoldOfferAddsTheLevelGoldTimesTheExtraMultiplier) {
    struct Case {
        int health;
        std::string reason;
        int gold;
    };
    // The session already holds 100 and the level earned 40. Doubling adds the level gold once
    // more, 100 + 40 * 1 = 140; tripling adds it twice, 100 + 40 * 2 = 180.
    for (const Case& c : {Case{40, "increase_gold_x2", 140}, Case{50, "increase_gold_x3", 180}}) {
        SCOPED_TRACE(c.reason);
        ads->requests.clear();
        continued = 0;
        ElementEntity* boat = makeBoat(c.health);
        StatisticEntity* session = makeSession(100);
        StatisticEntity* level = makeLevelStatistic(40);
        auto offer = service->PrepareGoldIncreaseWinpopupRewardData(continuation());
        ASSERT_NE(offer, nullptr);
        // At health 1 a fresh offer would be x2, so the x3 case fails if the health is read again
        // when the action runs.
        boat->ReplaceHealth(1); // the multiplier was fixed when the offer was built

        offer->Action()();
        ASSERT_EQ(ads->requests.size(), 1u);
        EXPECT_TRUE(ads->requests[0].rewarded);
        EXPECT_EQ(ads->requests[0].reason, c.reason);
        EXPECT_FALSE(ads->requests[0].parameters.has_value());
        EXPECT_EQ(session->scoreAmount().Value, 100);
        ads->answer(true);
        EXPECT_EQ(session->scoreAmount().Value, c.gold);
        // The bonus goes to the session only; the level's own gold stays as it was.
        EXPECT_EQ(level->scoreAmount().Value, 40);
        EXPECT_EQ(continued, 1);
        // The casts give the three pointers one common type, which the braced list needs.
        // Destroying the entities keeps the next pass from finding two boats, sessions or levels.
        for (auto* e : {static_cast<engine::ecs::Entity*>(boat), static_cast<engine::ecs::Entity*>(session),
                        static_cast<engine::ecs::Entity*>(level)})
            e->destroy();
    }
}

TEST_F(GameRewardServiceTest, GoldOfferWithoutLevelStatisticJustContinues) {
    makeBoat(50);
    StatisticEntity* session = makeSession(100);
    // Without level gold there is nothing to multiply, so the session keeps its 100, but the
    // player must still get on.
    service->PrepareGoldIncreaseWinpopupRewardData(continuation())->Action()();
    ads->answer(true);
    EXPECT_EQ(session->scoreAmount().Value, 100);
    EXPECT_EQ(continued, 1);
}

TEST_F(GameRewardServiceTest, PayingForHealthNeedsMoreThan900Gold) {
    // The limit is strict: exactly 900 gives no offer, while 901 does and would leave 1 gold,
    // which is the amount the offer reports.
    StatisticEntity* session = makeSession(900);
    EXPECT_EQ(service->PrepareLosePopupPayForHealthRewardData(continuation()), nullptr);
    session->ReplaceScoreAmount(901);
    expectOffer(service->PrepareLosePopupPayForHealthRewardData(continuation()), 1, "900");
    session->destroy();
    EXPECT_EQ(service->PrepareLosePopupPayForHealthRewardData(continuation()), nullptr);
}

TEST_F(GameRewardServiceTest, PayingLeavesTheGoldOfTheOfferAndFullHealthWithoutAdvertisement) {
    ElementEntity* boat = makeBoat(-3);
    boat->isMakeBroken(true);
    StatisticEntity* session = makeSession(1000);
    auto offer = service->PrepareLosePopupPayForHealthRewardData(continuation());
    // The amount is the gold left after paying, 1000 - 900 = 100, and the description is the
    // price.
    expectOffer(offer, 100, "900");
    session->ReplaceScoreAmount(5000); // the gold left was fixed when the offer was built

    offer->Action()();
    EXPECT_TRUE(ads->requests.empty());
    // The stored remainder is written over the current score. Subtracting the price at this point
    // would give 5000 - 900 = 4100.
    EXPECT_EQ(session->scoreAmount().Value, 100);
    EXPECT_EQ(boat->health().Value, kMaxHealth);
    EXPECT_FALSE(boat->isMakeBroken());
    EXPECT_EQ(continued, 1);
}

TEST_F(GameRewardServiceTest, TutorialOfferRepairsForFree) {
    // Built before any boat exists: unlike the other lose offers that restore health for a video,
    // this one looks for the boat when its action runs.
    auto offer = service->PrepareLosePopupTutorialRewardData(continuation());
    expectOffer(offer, 0, "");
    ElementEntity* boat = makeBoat(0);
    boat->isMakeBroken(true);
    offer->Action()();
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_EQ(boat->health().Value, kMaxHealth);
    EXPECT_FALSE(boat->isMakeBroken());
    EXPECT_EQ(continued, 1);

    boat->destroy(); // without a boat it only continues
    // The same offer can be run again, and each run calls the continuation once.
    offer->Action()();
    EXPECT_EQ(continued, 2);
}

TEST_F(GameRewardServiceTest, PirateRestartContinuesWithoutWaitingForTheInterstitial) {
    auto offer = service->PreparePirateRewardData(continuation());
    expectOffer(offer, 0, "");
    offer->Action()();
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_FALSE(ads->requests[0].rewarded);
    EXPECT_EQ(ads->requests[0].reason, "pirate_restart");
    EXPECT_FALSE(ads->requests[0].parameters.has_value());
    // The continuation has already run before any answer; the report that follows must not run it
    // a second time, or the restart would happen twice.
    EXPECT_EQ(continued, 1);
    ads->answer(true);
    EXPECT_EQ(continued, 1);
}

TEST_F(GameRewardServiceTest, SavedHealthTopUpGivesUpToFiveSavedPoints) {
    EXPECT_EQ(service->PrepareHealthRewardData(continuation()), nullptr); // fresh install: full health
    stats->SetCurrentHP(47);
    // A null continuation is allowed: the action has to check it before calling, as an empty
    // std::function throws when called.
    auto offer = service->PrepareHealthRewardData(nullptr);
    expectOffer(offer, 3, "3");
    offer->Action()(); // no continuation given
    EXPECT_EQ(stats->CurrentHP(), 50);

    // The same cap as for the boat applies to the saved health: 30 points are missing, 5 are
    // offered, and 20 becomes 25. No boat entity exists in this test, so the offer depends on the
    // stat service alone.
    stats->SetCurrentHP(20);
    auto five = service->PrepareHealthRewardData(continuation());
    expectOffer(five, 5, "5");
    five->Action()();
    EXPECT_EQ(stats->CurrentHP(), 25);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(GameRewardServiceTest, AnOfferWhoseBoatIsGoneGrantsNoHealth) {
    ElementEntity* boat = makeBoat(30);
    auto offer = service->PrepareLosePopupRewardData(continuation());
    boat->destroy();
    ElementEntity* other = makeBoat(10); // may reuse the destroyed entity's object
    offer->Action()();
    ads->answer(true);
    // The new boat must keep its 10. An action that wrote to whatever boat it found would set it
    // to 35, the 30 at build plus 5.
    EXPECT_EQ(other->health().Value, 10);
    EXPECT_EQ(continued, 1);
}

} // namespace
