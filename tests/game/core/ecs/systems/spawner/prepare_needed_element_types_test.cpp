/*
 * Checks how PrepareNeededElementTypes turns a level's element list into pending spawns, which are
 * game entities holding a single NeededElementType. Each test fills the list, sets up what is on
 * the water, pending or delivered, runs frames with system.execute and counts the pending
 * entities. Plain types are measured against their amount, while types with a special behaviour
 * are also put to that behaviour's configurer. Many tests run another frame without a change,
 * since a met demand or a standing refusal must hold until something it depends on changes.
 */
#include "game/core/configuration/pirate_behaviour_configurer.h"
#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"

#include "core/ecs/systems/spawner/spawn_demand_fixture.h"

using namespace game;

namespace {

// The base fixture binds the tuning and the generator in its own constructor, so the container is
// already filled when Construct receives it. The level gets its configuration only later, through
// startLevel.
struct PrepareNeededElementTypesTest : game::testing::SpawnDemandFixture {
    PrepareNeededElementTypes system{lazy};
    PrepareNeededElementTypesTest() { system.Construct(container); }

    /// A level element of `type` whose special behaviour is the asset `so`.
    void addLevelElementWithBehaviour(ElementType type, int amount,
                                      std::shared_ptr<BaseSpecialBehaviourConfigurationSo> so) {
        // addLevelElement returns the record that the level's list already shares, so a behaviour
        // attached afterwards still reaches the level.
        auto special = std::make_shared<ElementSpecialConfiguration>();
        special->behaviourConfigurationSo = std::move(so);
        addLevelElement(type, amount)->elementSpecialConfiguration = special;
    }
};

/// A behaviour asset that hands out one test configurer.
template <class TConfigurer> struct ConfigurerSo final : BaseSpecialBehaviourConfigurationSo {
    // The asset owns the configurer and Behaviour lends out a bare pointer, so the asset has to
    // outlive the system's use of it. Tests keep the asset and read the counters of that same
    // object through this field.
    std::shared_ptr<TConfigurer> configurer = std::make_shared<TConfigurer>();
    [[nodiscard]] BaseBehaviourConfigurer* Behaviour() const override { return configurer.get(); }
};

// Only the shortfall is asked for: nothing stands against the two dogs, so both become pending in
// the first frame. The second frame finds 5 − 1 − 2 − 2 = 0 cats and 2 − 2 = 0 dogs missing and
// must add none.
TEST_F(PrepareNeededElementTypesTest, AsksForWhatIsNeitherDeliveredNorOnTheWaterNorPending) {
    addLevelElement(ElementType::Cat, 5);
    addLevelElement(ElementType::Dog, 2);
    startLevel();
    onWater(ElementType::Cat);
    onWater(ElementType::Cat);
    pending(ElementType::Cat);
    delivered(ElementType::Cat, 1);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), 2u) << "5 − 1 − 2 − 1 = 1 more";
    EXPECT_EQ(pendingOf(ElementType::Dog), 2u);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), 2u) << "pending spawns count as met demand";
    EXPECT_EQ(pendingOf(ElementType::Dog), 2u);
    for (GameEntity* p : GetEntitiesWithNeededElementType(*contexts.game, ElementType::Dog))
        EXPECT_EQ(p->componentCount(), 1) << "a pending spawn holds nothing else";
}

// The delivered cat is left out of the sum here, so pending rises from 1 to 3, where a level with
// an end would stop at 2.
TEST_F(PrepareNeededElementTypesTest, AnEndlessLevelDoesNotCountDeliveries) {
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    level->isInfinity(true);
    onWater(ElementType::Cat);
    onWater(ElementType::Cat);
    pending(ElementType::Cat);
    delivered(ElementType::Cat, 1);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), 3u) << "5 − 2 − 1 = 2 more";
}

// With two cats on the water against an amount of 1 the difference is −1, which must end as no
// request at all and not as a huge unsigned count. The win flag is taken back first, so that the
// last frame tests the quota alone.
TEST_F(PrepareNeededElementTypesTest, OverFullQuotasWonLevelsAndNoLevelAskForNothing) {
    addLevelElement(ElementType::Cat, 1);
    system.execute(); // no level configuration yet
    EXPECT_EQ(pendingOf(ElementType::Cat), 0u);
    startLevel();
    level->isWinCondition(true);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), 0u);
    level->isWinCondition(false);
    onWater(ElementType::Cat);
    onWater(ElementType::Cat);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), 0u);
}

/// A level whose demand is met (5 cats: 2 on the water, 2 pending, 1 delivered), then one change between frames
/// that must reopen it by one cat: the cats pending afterwards.
struct DemandChange {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and reach the world only
    // through these arguments.
    void (*change)(game::testing::SpawnDemandFixture& f, ElementEntity& onWater, GameEntity& pending,
                   StatisticEntity& delivered);
    // The default is the two pending cats plus the reopened one. When a pending spawn is taken, 2
    // − 1 leaves one, and the new request brings it back to 2.
    std::size_t pendingAfter = 3;
};

void PrintTo(const DemandChange& c, std::ostream* os) {
    *os << c.name << " (" << c.pendingAfter << " pending after)";
}

struct MetDemandTest : PrepareNeededElementTypesTest, ::testing::WithParamInterface<DemandChange> {};

TEST_P(MetDemandTest, AChangeOfWhatTheCountReadsReopensIt) {
    addLevelElement(ElementType::Cat, 5);
    startLevel();
    // The cat, the spawn and the statistic are kept as pointers because the change must hit
    // exactly these entities. The statistic is not flagged as a level statistic, yet its delivery
    // counts: 5 − 2 − 1 − 1 = 1 more, which makes 2 pending.
    ElementEntity* water = onWater(ElementType::Cat);
    onWater(ElementType::Cat);
    GameEntity* pendingSpawn = handler->CreateGameEntity();
    pendingSpawn->AddNeededElementType(ElementType::Cat);
    StatisticEntity* statistic = handler->CreateStatisticEntity();
    statistic->AddStatisticsElementType(ElementType::Cat);
    statistic->AddCompletedAmount(1);
    system.execute();
    ASSERT_EQ(pendingOf(ElementType::Cat), 2u);
    // This idle frame confirms that the demand is met, so whatever is added after the change comes
    // from the change.
    system.execute();
    ASSERT_EQ(pendingOf(ElementType::Cat), 2u);

    GetParam().change(*this, *water, *pendingSpawn, *statistic);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), GetParam().pendingAfter);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat), GetParam().pendingAfter) << "and then it is met again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MetDemandTest,
    ::testing::Values(
        DemandChange{"ElementLeavesTheWater", [](auto&, ElementEntity& e, GameEntity&, StatisticEntity&) { e.destroy(); }},
        DemandChange{"ElementOnTheWaterTurnsIntoAnother",
                     [](auto&, ElementEntity& e, GameEntity&, StatisticEntity&) { e.ReplaceElementType(ElementType::Dog); }},
        DemandChange{"PendingSpawnIsTaken", [](auto&, ElementEntity&, GameEntity& p, StatisticEntity&) { p.destroy(); },
                     2},
        DemandChange{"DeliveredAmountIsCleared",
                     [](auto&, ElementEntity&, GameEntity&, StatisticEntity& s) { s.ReplaceCompletedAmount(0); }},
        DemandChange{"DeliveredStatisticGoes", [](auto&, ElementEntity&, GameEntity&, StatisticEntity& s) { s.destroy(); }},
        DemandChange{"LevelTurnsEndless",
                     [](auto& f, ElementEntity&, GameEntity&, StatisticEntity&) { f.level->isInfinity(true); }},
        DemandChange{"LevelGetsALargerQuota",
                     [](auto& f, ElementEntity&, GameEntity&, StatisticEntity&) {
                         // Copying the configuration copies only the pointers in its list, so the
                         // entry is copied too; otherwise the old configuration would grow along
                         // with the new one. The new quota gives 6 − 2 − 2 − 1 = 1 more cat.
                         auto larger = std::make_shared<LevelConfiguration>(*f.configuration);
                         auto entry = std::make_shared<LevelElementConfiguration>(*larger->levelElements.front());
                         entry->amount = 6;
                         larger->levelElements.front() = entry;
                         f.level->ReplaceLevelConfiguration(larger);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PirateDemandTest : PrepareNeededElementTypesTest {
    // handler belongs to the base fixture, so it exists when this initialiser runs. The entity
    // becomes the session statistic only through the flag set in the constructor.
    StatisticEntity* session = handler->CreateStatisticEntity();
    std::shared_ptr<PirateBehaviourConfigurer> pirateConfigurer;

    PirateDemandTest() {
        tuning->baseScoreMultiplier = 1;
        tuning->deltaScoreMultiplier = 1;
        auto pirate = std::make_shared<PirateConfiguration>();
        pirate->abardageCost = 10;
        pirate->neededScoreCountMultiplier = 3; // needed = 4
        auto so = std::make_shared<PirateSpecialBehaviourConfigurationSo>();
        so->pirateBehaviourConfigurer = pirateConfigurer = std::make_shared<PirateBehaviourConfigurer>(pirate);
        addLevelElementWithBehaviour(ElementType::Cat_PIRATE, 0, so);
        startLevel();
        // The values sit exactly on the limits: a score of 10 for a cost of 10, a multiplier of 4
        // for the needed 4, and four moves. One less in a single value already refuses the pirate,
        // which the refusal cases rely on.
        session->isSessionStatistic(true);
        session->AddScoreAmount(10);
        level->AddScoreMultiplier(4);
        level->AddRuleMoveCount(4);
    }
};

// Each pirate allowed moves the requirement on by four moves: the first comes at 4, the second at
// 8. The jump to 20 moves is well past the next step at 12, so only the score of 9 can explain the
// last refusal.
TEST_F(PirateDemandTest, APirateIsAskedForEveryFrameWhateverItsAmountAsLongAsItsCheckAllows) {
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat_PIRATE), 1u);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat_PIRATE), 1u) << "the next pirate needs four more moves";
    level->ReplaceRuleMoveCount(8);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat_PIRATE), 2u) << "even with one pending and an amount of 0";
    session->ReplaceScoreAmount(9);
    level->ReplaceRuleMoveCount(20);
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat_PIRATE), 2u) << "not enough gold";
}

/// A pirate refused for one reason, then what lifts that reason: the pirate is asked for on the next frame, as a
/// copy of the configurer asked straight away answers.
struct PirateRefusalFixture : PirateDemandTest {
    GameEntity* other = nullptr; // a level entity outside the level group
};

struct RefusalLifted {
    const char* name;
    // Runs before the first frame and must leave the pirate refused with none pending.
    void (*refuse)(PirateRefusalFixture& f);
    // Removes only that reason while the other conditions stay met, so the next frame has to allow
    // the pirate.
    void (*lift)(PirateRefusalFixture& f);
};

void PrintTo(const RefusalLifted& r, std::ostream* os) {
    *os << r.name;
}

// The fixture is split in two because RefusalLifted names the fixture in its function pointers,
// while the parameterised test needs RefusalLifted to be complete enough to use as its parameter.
struct PirateRefusalTest : PirateRefusalFixture, ::testing::WithParamInterface<RefusalLifted> {};

TEST_P(PirateRefusalTest, WhatLiftsARefusalIsHeard) {
    GetParam().refuse(*this);
    system.execute();
    // The second frame repeats the refusal with nothing changed, so a remembered refusal has to be
    // dropped once its reason is lifted.
    system.execute();
    ASSERT_EQ(pendingOf(ElementType::Cat_PIRATE), 0u);
    GetParam().lift(*this);
    // The copy is asked because a check that allows a pirate also moves the count on. Asking the
    // shared configurer here would raise its requirement by four moves and spoil the frame that
    // follows.
    PirateBehaviourConfigurer plain = *pirateConfigurer;
    EXPECT_TRUE(plain.CheckPossibility(session, level, *container.resolve<GameConfigurationService>()));
    system.execute();
    EXPECT_EQ(pendingOf(ElementType::Cat_PIRATE), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PirateRefusalTest,
    ::testing::Values(
        RefusalLifted{"GoldArrives", [](auto& f) { f.session->ReplaceScoreAmount(9); },
                      [](auto& f) { f.session->ReplaceScoreAmount(10); }},
        RefusalLifted{"SessionStarts", [](auto& f) { f.session->isSessionStatistic(false); },
                      [](auto& f) { f.session->isSessionStatistic(true); }},
        RefusalLifted{"MultiplierRises", [](auto& f) { f.level->ReplaceScoreMultiplier(3); },
                      [](auto& f) { f.level->ReplaceScoreMultiplier(4); }},
        RefusalLifted{"LastRuleEnds", [](auto& f) { f.level->isLastRule(true); },
                      [](auto& f) { f.level->isLastRule(false); }},
        RefusalLifted{"MovesAddUp", [](auto& f) { f.level->ReplaceRuleMoveCount(3); },
                      [](auto& f) { f.level->ReplaceRuleMoveCount(4); }},
        RefusalLifted{"FirstMovesCounted", [](auto& f) { f.level->RemoveRuleMoveCount(); },
                      [](auto& f) { f.level->AddRuleMoveCount(4); }},
        RefusalLifted{"AnotherLevelRestartsTheCount",
                      [](auto& f) {
                          // The extra frame uses up the allowance at 8 moves, and its pending
                          // pirate is removed so that the test still sees 0. The level then waits
                          // at 8 of 12 moves. Asking about the other entity, with 1 move, restarts
                          // the count, after which 8 moves are enough again.
                          f.other = f.handler->CreateGameEntity();
                          f.other->AddScoreMultiplier(4);
                          f.other->AddRuleMoveCount(1);
                          f.level->ReplaceRuleMoveCount(8);
                          f.system.execute(); // allowed at 8 moves: the next pirate needs 12
                          for (GameEntity* p : GetEntitiesWithNeededElementType(*f.contexts.game, ElementType::Cat_PIRATE))
                              p->destroy();
                      },
                      [](auto& f) {
                          // Asked about a level that has made fewer moves, the configurer starts its count again;
                          // nothing changes in the world.
                          EXPECT_FALSE(f.pirateConfigurer->CheckPossibility(
                              f.session, f.other, *f.container.template resolve<GameConfigurationService>()));
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

/// Refuses every element it is asked about; its refusals hold while the group of Dog elements stays as it is.
struct RefusingConfigurer final : BaseBehaviourConfigurer {
    // Counts the checks, which is how the test tells a remembered refusal from a repeated
    // question.
    int asked = 0;
    void ConfigureBehaviour(ElementEntity&, IBehaviourCreator&) override {}
    bool CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>&, const GameConfigurationService&) override {
        ++asked;
        return false;
    }
    // Names the group of elements with Health as what the refusal depends on. Returning true lets
    // the system keep the refusal until that group changes.
    bool RefusalReads(Contexts& contexts, std::vector<engine::ecs::GroupBase*>& groups) override {
        groups.push_back(&contexts.element->getGroup(ElementMatcher::AllOf({ElementMatcher::Health()})));
        return true;
    }
};

// All three parrots are missing, yet the first refusal answers for them together. The new Health
// entity leads to the second question. Replacing 3 by 2 moves no entity in or out of the group but
// still leads to the third, and the idle frame after it adds none.
TEST_F(PrepareNeededElementTypesTest, AHoldingRefusalIsAskedAgainOnlyAfterWhatItReadsChanged) {
    auto so = std::make_shared<ConfigurerSo<RefusingConfigurer>>();
    addLevelElementWithBehaviour(ElementType::Parrot, 3, so);
    startLevel();
    system.execute();
    system.execute();
    EXPECT_EQ(so->configurer->asked, 1) << "one refusal stands for the other two parrots and the next frame";
    ElementEntity* hurt = handler->CreateElementEntity();
    hurt->AddHealth(3);
    system.execute();
    EXPECT_EQ(so->configurer->asked, 2);
    hurt->ReplaceHealth(2);
    system.execute();
    system.execute();
    EXPECT_EQ(so->configurer->asked, 3) << "a replaced value is a change";
    EXPECT_EQ(pendingOf(ElementType::Parrot), 0u);
}

/// Allows every other element it is asked about.
struct EveryOtherConfigurer final : BaseBehaviourConfigurer {
    int asked = 0;
    void ConfigureBehaviour(ElementEntity&, IBehaviourCreator&) override {}
    bool CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>&, const GameConfigurationService&) override {
        // Odd questions are allowed and even ones refused. RefusalReads is not overridden here,
        // and the test expects a refusal not to stand for the next element.
        return ++asked % 2 == 1;
    }
};

// The answers to the first five questions are yes, no, yes, no, yes, so 3 become pending. Two
// parrots are then missing: question 6 is refused and question 7 allowed, which gives 4. A refusal
// therefore must not end the round early.
TEST_F(PrepareNeededElementTypesTest, TheBehaviourCheckIsAskedForEveryMissingElement) {
    auto so = std::make_shared<ConfigurerSo<EveryOtherConfigurer>>();
    addLevelElementWithBehaviour(ElementType::Parrot, 5, so);
    startLevel();
    system.execute();
    EXPECT_EQ(so->configurer->asked, 5);
    EXPECT_EQ(pendingOf(ElementType::Parrot), 3u);
    system.execute();
    EXPECT_EQ(so->configurer->asked, 7);
    EXPECT_EQ(pendingOf(ElementType::Parrot), 4u);
}

} // namespace
