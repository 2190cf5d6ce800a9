/*
 * Tests the configurers that give an element its special behaviour. PirateBehaviourConfigurer also
 * decides whether a pirate may come: it looks up the session's gold and the level's multiplier,
 * last-rule flag and move count through a lazily resolved context handler, and remembers the move
 * of the last pirate between calls. That memory makes the order of questions matter, so several
 * tests depend on the answers before. Configuring puts the settings on a separate behaviour
 * element, reached from the original through SpecialIndex, and ElementConfiguration hands out the
 * configurer and its last-rule priority.
 */
#include "game/core/configuration/basic_game_configuration.h"
#include "game/core/configuration/behaviour_creator.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/parrot_behaviour_configurer.h"
#include "game/core/configuration/pirate_behaviour_configurer.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"
#include "game/generated/contexts.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

/// Makes behaviour elements the way the factory does: a new element linked both ways by SpecialIndex.
class TestCreator final : public IBehaviourCreator {
public:
    explicit TestCreator(IEcsContextHandler& handler) : _handler(handler) {}
    // Each element stores the other's index, so either can be found from the other. The element
    // must not have a SpecialIndex yet, because the component is added and not replaced.
    ElementEntity* CreateElementBehaviour(ElementEntity& element) override {
        ElementEntity* behaviour = _handler.CreateEntity<ElementEntity>();
        behaviour->isBehaviour(true);
        behaviour->AddSpecialIndex(element.index().Value);
        element.AddSpecialIndex(behaviour->index().Value);
        ++created;
        return behaviour;
    }
    int created = 0;

private:
    // Held by reference, so the handler must outlive the creator.
    IEcsContextHandler& _handler;
};

// Starts with gold and multiplier just sufficient: 30 gold for a cost of 30 and a multiplier of 4
// where 4 is needed. A test can then break one condition at a time.
class PirateCheck : public ::testing::Test {
protected:
    PirateCheck() {
        auto basic = std::make_shared<BasicGameConfiguration>();
        basic->baseScoreMultiplier = 1;
        basic->deltaScoreMultiplier = 1;
        basic->maxScoreMultiplier = 10;
        service = std::make_unique<GameConfigurationService>(basic);
        auto pirateConfig = std::make_shared<PirateConfiguration>();
        pirateConfig->abardageCost = 30;
        pirateConfig->neededScoreCountMultiplier = 3; // needed = 1 + 1 × 3 = 4
        pirate = std::make_unique<PirateBehaviourConfigurer>(pirateConfig);

        handler = std::make_shared<EcsContextHandler>(contexts);
        lazy.WithInstance(handler);
        session = contexts.statistic->createEntity();
        session->isSessionStatistic(true);
        session->AddScoreAmount(30);
        level = contexts.game->createEntity();
        level->AddLevelConfiguration(std::make_shared<LevelConfiguration>());
        level->AddScoreMultiplier(4);
    }

    // The level starts without a move count; Replace adds the component on the first call and
    // overwrites it later.
    bool askWithMoves(int moves) {
        level->ReplaceRuleMoveCount(moves);
        return pirate->CheckBehaviourPossibility(lazy, *service);
    }

    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler;
    LazyResolve<IEcsContextHandler> lazy;
    std::unique_ptr<GameConfigurationService> service;
    std::unique_ptr<PirateBehaviourConfigurer> pirate;
    StatisticEntity* session = nullptr;
    GameEntity* level = nullptr;
};

TEST_F(PirateCheck, EveryNeededMovesAfterTheLastPirate) {
    // Four moves must pass since the counter, which starts at 0. 4 - 0 = 4 passes and sets it to
    // 4, 5 - 4 = 1 is refused, 8 - 4 = 4 passes. The drop to 2 is below the counter and resets it
    // to 0 although the answer is no; then 6 - 0 = 6 passes.
    const int moves[] = {3, 4, 5, 8, 2, 6};
    const bool expected[] = {false, true, false, true, false, true};
    const int counter[] = {0, 4, 4, 8, 0, 6};
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        EXPECT_EQ(askWithMoves(moves[i]), expected[i]) << "moves " << moves[i];
        EXPECT_EQ(pirate->SpawnedMoveNumber(), counter[i]) << "moves " << moves[i];
    }
}

// After the first pirate at move 4, 20 moves are 16 more than the counter, so the move count alone
// would allow another. Each refusal below thus comes from the one condition changed before it.
TEST_F(PirateCheck, GoldMultiplierAndLastRuleGateThePirate) {
    // Gold exactly at the boarding cost passes.
    EXPECT_TRUE(askWithMoves(4));

    session->ReplaceScoreAmount(29);
    EXPECT_FALSE(askWithMoves(20));
    session->ReplaceScoreAmount(500);

    level->ReplaceScoreMultiplier(3);
    EXPECT_FALSE(askWithMoves(20));
    level->ReplaceScoreMultiplier(4);

    level->isLastRule(true);
    EXPECT_FALSE(askWithMoves(20));
    level->isLastRule(false);
    EXPECT_EQ(pirate->SpawnedMoveNumber(), 4); // refused checks leave the counter alone
    EXPECT_TRUE(askWithMoves(20));
}

// Without a session statistic the answer is no instead of a crash, even with 10 moves made;
// CheckPossibility is given the nulls directly.
TEST_F(PirateCheck, MissingEntitiesAnswerNo) {
    session->destroy();
    EXPECT_FALSE(askWithMoves(10));
    EXPECT_FALSE(pirate->CheckPossibility(nullptr, level, *service));
    EXPECT_FALSE(pirate->CheckPossibility(nullptr, nullptr, *service));
}

TEST_F(PirateCheck, AHandleRepointedAtAnotherWorldIsReadThere) {
    EXPECT_TRUE(askWithMoves(4));

    // A second scene with its own contexts, where the level has made many more moves.
    Contexts other;
    StatisticEntity* otherSession = other.statistic->createEntity();
    otherSession->isSessionStatistic(true);
    otherSession->AddScoreAmount(30);
    GameEntity* otherLevel = other.game->createEntity();
    otherLevel->AddLevelConfiguration(std::make_shared<LevelConfiguration>());
    otherLevel->AddScoreMultiplier(4);
    otherLevel->AddRuleMoveCount(40);
    LazyResolve<IEcsContextHandler> otherLazy;
    otherLazy.WithInstance(std::make_shared<EcsContextHandler>(other));
    // The counter belongs to the configurer and not to a world: 40 - 4 = 36 passes and moves it to
    // 40.
    EXPECT_TRUE(pirate->CheckBehaviourPossibility(otherLazy, *service));
    EXPECT_EQ(pirate->SpawnedMoveNumber(), 40);

    // Back in the first world: its own level is read again, not the second one's.
    EXPECT_FALSE(askWithMoves(43));
    // 44 - 40 = 4 passes. Had the second world's level still been read, its 40 moves would give 0
    // and a refusal.
    EXPECT_TRUE(askWithMoves(44));
}

TEST_F(PirateCheck, ConfigureGivesTheBehaviourElementThePirateSettings) {
    TestCreator creator(*handler);
    ElementEntity* element = handler->CreateEntity<ElementEntity>();
    pirate->ConfigureBehaviour(*element, creator);
    ASSERT_EQ(creator.created, 1);
    ElementEntity* behaviour = GetEntityWithIndex(*contexts.element, element->specialIndex().Value);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_TRUE(behaviour->hasPirate());
    // The element shares the configurer's settings object instead of holding a copy.
    EXPECT_EQ(behaviour->pirate().Value, pirate->Configuration());
    EXPECT_FALSE(element->hasPirate());
    EXPECT_FALSE(element->isIsFlightable());
}

TEST(ParrotConfigurer, BehaviourElementGetsParrotAndBothCanFly) {
    Contexts contexts;
    EcsContextHandler handler(contexts);
    TestCreator creator(handler);
    auto config = std::make_shared<ParrotConfiguration>(ParrotConfiguration{2.0f, 1.5f, 90});
    ParrotBehaviourConfigurer parrot(config);
    EXPECT_EQ(parrot.LastRulePriority(), 0);

    ElementEntity* element = handler.CreateEntity<ElementEntity>();
    parrot.ConfigureBehaviour(*element, creator);
    ElementEntity* behaviour = GetEntityWithIndex(*contexts.element, element->specialIndex().Value);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->parrot().Value, config);
    // Unlike the pirate's, this configurer also marks the original element; the parrot settings
    // stay on the behaviour element alone.
    EXPECT_TRUE(element->isIsFlightable());
    EXPECT_TRUE(behaviour->isIsFlightable());
    EXPECT_FALSE(element->hasParrot());
}

TEST(ElementConfiguration, BehaviourConfigurerAndLastRulePriority) {
    ElementConfiguration plain;
    EXPECT_EQ(plain.BehaviourConfigurer(), nullptr);
    EXPECT_EQ(plain.LastRulePripority(), 0);

    // A special configuration without an asset counts as none.
    plain.elementSpecialConfiguration = std::make_shared<ElementSpecialConfiguration>();
    EXPECT_EQ(plain.BehaviourConfigurer(), nullptr);
    EXPECT_EQ(plain.LastRulePripority(), 0);

    auto pirateAsset = std::make_shared<PirateSpecialBehaviourConfigurationSo>();
    pirateAsset->pirateBehaviourConfigurer =
        std::make_shared<PirateBehaviourConfigurer>(std::make_shared<PirateConfiguration>());
    ElementConfiguration pirate;
    pirate.elementSpecialConfiguration =
        std::make_shared<ElementSpecialConfiguration>(ElementSpecialConfiguration{pirateAsset});
    // Compares raw pointers: the configuration lends out the asset's own configurer, which the
    // asset keeps alive.
    EXPECT_EQ(pirate.BehaviourConfigurer(), pirateAsset->pirateBehaviourConfigurer.get());
    EXPECT_EQ(pirate.LastRulePripority(), 100);

    auto parrotAsset = std::make_shared<ParrotSpecialBehaviourConfigurationSo>();
    parrotAsset->parrotBehaviourConfigurer =
        std::make_shared<ParrotBehaviourConfigurer>(std::make_shared<ParrotConfiguration>());
    ElementConfiguration parrot;
    parrot.elementSpecialConfiguration =
        std::make_shared<ElementSpecialConfiguration>(ElementSpecialConfiguration{parrotAsset});
    EXPECT_NE(parrot.BehaviourConfigurer(), nullptr);
    EXPECT_EQ(parrot.LastRulePripority(), 0);
}

} // namespace
