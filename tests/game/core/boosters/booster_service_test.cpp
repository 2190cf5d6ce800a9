/*
 * Runs BoosterService against a small world of ECS contexts and a catalogue of two boosters,
 * HEALTH for 100 and FLASH for 150. Buying takes gold from the session statistic and announces the
 * booster's data on a stream, while receiving announces it without payment. The fixture collects
 * what the stream delivers, and GameplayBoosterListener turns the same deliveries into elements
 * that wait to be spawned, between its initialize and its dispose.
 */
#include "game/core/boosters/booster_container.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/boosters/gameplay_booster_listener.h"

#include "core/ecs/systems/boosters/booster_world.h"

#include <vector>

using namespace game;

namespace {

// Members depend on the ones above them: the service takes the container, and the subscription
// needs both the service and received. Destruction runs backwards, so the subscription ends before
// the vector it fills is gone.
struct BoosterServiceTest : game::testing::BoosterWorld {
    std::shared_ptr<BoosterContainer> boosters = std::make_shared<BoosterContainer>(
        BoosterContainer::BoosterMap{{BoosterType::HEALTH, boosterData(BoosterType::HEALTH, 100)},
                                     {BoosterType::FLASH, boosterData(BoosterType::FLASH, 150)}});
    std::shared_ptr<BoosterService> service = std::make_shared<BoosterService>(boosters, nullptr, lazy);
    std::vector<std::shared_ptr<const BoosterData>> received;
    engine::rx::ScopedDisposable subscription =
        service->OnBoosterDataReceived().subscribe([this](const auto& data) { received.push_back(data); });

    // The service pays from the statistic flagged as the session's, so the flag matters as much as
    // the gold.
    StatisticEntity* session(int gold) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->isSessionStatistic(true);
        s->AddScoreAmount(gold);
        return s;
    }
};

TEST_F(BoosterServiceTest, APurchasePaysTheCostWhenTheGoldSuffices) {
    struct Case {
        int gold;
        BoosterType type;
        int goldAfter;
        bool bought;
    };
    const Case cases[] = {
        {100, BoosterType::HEALTH, 0, true},
        {99, BoosterType::HEALTH, 99, false},
        {500, BoosterType::FLASH, 350, true},
        {500, BoosterType::MAGNET, 500, false}, // not offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.type));
        received.clear();
        StatisticEntity* s = session(c.gold);
        service->BuyBooster(c.type);
        EXPECT_EQ(s->scoreAmount().Value, c.goldAfter);
        ASSERT_EQ(received.size(), c.bought ? 1u : 0u);
        if (c.bought) {
            EXPECT_EQ(received[0]->boosterType, c.type);
        }
        // Leaves one session statistic per case; otherwise the next purchase could find this
        // case's gold.
        s->destroy();
    }
}

TEST_F(BoosterServiceTest, NothingHappensBeforeTheSessionStatisticExists) {
    handler->CreateStatisticEntity()->AddScoreAmount(1000); // a level statistic, not the session's gold
    service->BuyBooster(BoosterType::HEALTH);
    EXPECT_TRUE(received.empty());
}

TEST_F(BoosterServiceTest, TwoClicksWithGoldForOneBuyOneBooster) {
    StatisticEntity* s = session(180);
    service->BuyBooster(BoosterType::HEALTH);
    service->BuyBooster(BoosterType::HEALTH);
    // The first purchase leaves 180 - 100 = 80, which no longer covers a second 100.
    EXPECT_EQ(s->scoreAmount().Value, 80);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(BoosterServiceTest, PayingChangesTheGoldWithoutAComponentEvent) {
    StatisticEntity* s = session(300);
    // Created after session(), so the initial score is not collected. The gold then drops from 300
    // to 200 while the collector stays empty: the amount is changed in place instead of being
    // replaced.
    auto goldChanges = contexts.statistic->createCollector({StatisticMatcher::ScoreAmount().added()});
    service->BuyBooster(BoosterType::HEALTH);
    EXPECT_EQ(s->scoreAmount().Value, 200);
    EXPECT_EQ(goldChanges->count(), 0u);
}

TEST_F(BoosterServiceTest, ReceivingNeedsNoGold) {
    service->ReceiveBooster(BoosterType::FLASH);
    service->ReceiveBooster(BoosterType::ARMOR); // not offered
    ASSERT_EQ(received.size(), 1u);
    // Compares pointers: the subscriber gets the container's own record, not a copy.
    EXPECT_EQ(received[0], boosters->Find(BoosterType::FLASH));
}

TEST_F(BoosterServiceTest, TheListenerTurnsReceivedBoostersIntoWaitingBoosterElements) {
    auto listener = std::make_shared<GameplayBoosterListener>(service, factory);
    // Looks the group up on each call, so the count is current whenever it is asked for.
    auto waiting = [this] {
        return contexts.element
            ->getGroup(ElementMatcher::AllOf(
                {ElementComponentsLookup::BoosterData, ElementComponentsLookup::SpawningInProgress}))
            .count();
    };
    service->ReceiveBooster(BoosterType::HEALTH);
    EXPECT_EQ(waiting(), 0u) << "not listening before initialize";

    listener->initialize();
    session(100);
    service->BuyBooster(BoosterType::HEALTH);
    ASSERT_EQ(waiting(), 1u);
    ElementEntity* booster = contexts.element->getGroup(ElementMatcher::BoosterData()).getSingleEntity();
    EXPECT_EQ(booster->boosterData().Value, boosters->Find(BoosterType::HEALTH));
    EXPECT_EQ(booster->name().Value, "HEALTH");
    EXPECT_FALSE(booster->isBooster()) << "placed later by the spawn system";

    listener->dispose();
    service->ReceiveBooster(BoosterType::FLASH);
    EXPECT_EQ(waiting(), 1u);
}

TEST_F(BoosterServiceTest, TheListenerIsInstalledThroughTheScenesContainer) {
    engine::di::Container project;
    project.bind<BoosterService>().fromInstance(service);
    project.bind<GameElementFactory>().fromInstance(factory);
    {
        auto scene = project.createChild();
        scene->bind<GameplayBoosterListener>()
            .fromFactory([](engine::di::Container& c) {
                return std::make_shared<GameplayBoosterListener>(c.resolve<BoosterService>(),
                                                                 c.resolve<GameElementFactory>());
            })
            .asSingle();
        // start() has to create and initialize the listener, as nothing here resolves it.
        scene->start();
        service->ReceiveBooster(BoosterType::HEALTH);
        scene->dispose();
    }
    service->ReceiveBooster(BoosterType::HEALTH); // the scene is gone: nobody listens
    // The single element stems from the delivery before dispose().
    EXPECT_EQ(contexts.element->getGroup(ElementMatcher::BoosterData()).count(), 1u);
}

} // namespace
