// Level set-up: a new LevelConfiguration on the level entity puts the whole level together in the same frame.
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/ecs/systems/level/activate_rules_system.h"
#include "game/core/ecs/systems/level/configure_level_goal_system.h"
#include "game/core/ecs/systems/level/game_rule_configuration_system.h"
#include "game/core/ecs/systems/level/i_start_level_analytics.h"
#include "game/core/ecs/systems/level/level_configuration_system.h"
#include "game/core/ecs/systems/view/dispose_system.h"
#include "game/core/ecs/systems/waiting_player_movement_system.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"
#include "level_test_data.h"

#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace game;
using namespace game::testdata;
using ET = ElementType;

namespace {

// Stores a copy of each payload in the order sent, so a test can read how often a start was
// announced and with what values.
struct RecordingAnalytics final : IStartLevelAnalytics {
    std::vector<StartLevelPayload> sent;
    void SendStartLevelAnalytics(const StartLevelPayload& payload) override { sent.push_back(payload); }
};

// One scene per test: the set-up is triggered by giving the level entity a new or replaced
// LevelConfiguration, and a single frame then runs the systems in the order build() added them.
// Holder and factory are made in build(), because the wall settings differ between fixtures.
struct LevelSetUpFixture : ::testing::Test {
    Contexts contexts;
    engine::tasks::Scheduler scheduler;
    engine::di::Container container;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<LazyResolve<ElementHolder>> holderHandle = std::make_shared<LazyResolve<ElementHolder>>();
    std::shared_ptr<PoolService> pool = std::make_shared<PoolService>();
    std::shared_ptr<ElementHolder> holder;
    std::shared_ptr<GameElementFactory> factory;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::ecs::Systems systems;

    // A derived fixture overrides this to call build() with other walls. build() is meant to run
    // once per test, since it binds the services and adds the systems each time.
    void SetUp() override { build({}); }

    /// The scene: holder with walls, factory, the set-up systems in list order, the walls and the boat.
    void build(const ElementHolderSettings& settings) {
        holder = std::make_shared<ElementHolder>(settings);
        lazy->WithInstance(handler);
        holderHandle->WithInstance(holder);
        auto basic = std::make_shared<BasicGameConfiguration>();
        basic->baseScoreMultiplier = 2;
        container.bind<GameConfigurationService>().fromInstance(std::make_shared<GameConfigurationService>(basic));
        container.bind<LazyResolve<ElementHolder>>().fromInstance(holderHandle);
        container.bind<RecordingAnalytics>().to<IStartLevelAnalytics>().fromInstance(analytics);
        container.bind<PoolService>().fromInstance(pool);
        factory = std::make_shared<GameElementFactory>(
            container, lazy, holderHandle, ViewTemplateLibrary::CreateDefault(scheduler), ViewTemplateLibrary::kBoatKey,
            std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{}, std::make_shared<BoatConfiguration>(), pool);
        // The order lets one frame do everything: the configuration system prepares the level, the
        // later ones react to what was written before them, and disposal comes last, so entities
        // marked in this frame are gone by its end.
        add<LevelConfigurationSystem>();
        add<GameRuleConfigurationSystem>();
        add<ConfigureLevelGoalSystem>();
        add<ActivateRulesSystem>();
        add<WaitingPlayerMovementSystem>();
        add<DisposeSystem>();
        factory->SpawnWalls();
    }
    template <class T> void add() {
        auto system = std::make_shared<T>(*lazy);
        if constexpr (std::is_base_of_v<IConstructable, T>)
            system->Construct(container);
        systems.add(system);
    }
    void frame() {
        systems.execute();
        systems.cleanup();
    }
    // Gives null while no level has been started; the speed multiplier test uses this to choose
    // between starting a level and replacing its configuration.
    GameEntity* levelEntity() { return contexts.game->getGroup(GameMatcher::LevelConfiguration()).getSingleEntity(); }
    std::vector<ElementEntity*> spawners() {
        return contexts.element->getGroup(ElementMatcher::Spawner()).getEntities();
    }

    /// A two-element level whose difficulty is exactly `difficulty` (cat weight + 2 × 0.25 × first rule of 2).
    static std::shared_ptr<LevelConfiguration> levelOfDifficulty(float difficulty) {
        // The rule's share is 2 × 0.25 × 2 = 1, so the cat's own weight has to be difficulty - 1:
        // for 50 it is 49.
        auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}}), rule({{ET::Cat, 4}})}, 1);
        configuration->levelElementSize = 1.0f;
        auto cat = std::make_shared<ElementConfiguration>(*configuration->levelElements[0]->elementConfiguration);
        cat->baseDifficulty = difficulty - 1.0f;
        auto entry = std::make_shared<LevelElementConfiguration>(*configuration->levelElements[0]);
        entry->elementConfiguration = cat;
        configuration->levelElements[0] = entry;
        return configuration;
    }
};

TEST_F(LevelSetUpFixture, FirstLevelIsPutTogetherInOneFrame) {
    // Active rules list one entry per wanted element, so the first rule reads cat, cat, dog. The
    // largest rule is the second with 4 elements, and this becomes maxElementsInRule.
    auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}, {ET::Dog, 1}}), rule({{ET::Cat, 4}})});
    configuration->level = 7;
    configuration->mapScale = 2.0f;
    configuration->levelGoalSo = goal(LevelGoalType::CLEAR_ELEMENTS, true, false);
    auto spawnerAsset = std::make_shared<SpawnerConfigurationSO>();
    spawnerAsset->spawnReloadTicks = 40;
    for (float x : {-1.0f, 1.0f}) {
        auto spawner = std::make_shared<SpawnerConfiguration>();
        // The two entries share an asset, which gives the 40 reload ticks, while each sets its own
        // position.
        spawner->spawnerConfigurationSO = spawnerAsset;
        spawner->overrideSpawnPosition = engine::Vector3{x, 0.0f, 3.0f};
        configuration->spawners.push_back(spawner);
    }
    // The boat exists before the level starts and gets a course other than zero, so the same frame
    // can be seen to stop it and hand it the configuration. InitRules then makes the level entity,
    // which triggers the set-up.
    factory->SpawnPlayerControlElement(configuration);
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    boat->AddMovementDirection({1.0f, 1.0f});
    factory->InitRules(configuration);
    frame();

    GameEntity* lvl = levelEntity();
    EXPECT_EQ(lvl->collectRules().Value, configuration->gameRules);
    EXPECT_EQ(lvl->levelGoal().Value, configuration->Goal());
    EXPECT_EQ(lvl->scoreMultiplier().Value, 2);
    EXPECT_EQ(lvl->maxElementsInRule().Value, 4);
    EXPECT_EQ(lvl->ruleMoveCount().Value, 0);
    EXPECT_TRUE(lvl->isResetAcceleration());
    EXPECT_FALSE(lvl->isLastRule() || lvl->isWinCondition() || lvl->isWinPrepared() || lvl->isLoseCondition());
    EXPECT_FALSE(lvl->isFirstLevelRule()) << "the picker ran in the same frame and published the first rule";
    EXPECT_EQ(typesOf(lvl->activeRules().Value), (std::vector<ET>{ET::Cat, ET::Cat, ET::Dog}));
    EXPECT_EQ(lvl->ruleQueue().Value.front(), configuration->gameRules[1]->gameRule);
    EXPECT_TRUE(lvl->isClearLevelGoal() && lvl->isInfinity());
    EXPECT_FALSE(lvl->isRuleComplete() || lvl->isAutoContinueWithoutWinPopup());
    EXPECT_FALSE(lvl->isWaitingBeforeUserInput()) << "the start waits for the player once, then clears";
    EXPECT_EQ(boat->movementDirection().Value, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(boat->levelConfiguration().Value, configuration);

    // Walls and play area follow the map scale.
    EXPECT_EQ(holder->WallController().scale, (engine::Vector3{2.0f, 2.0f, 2.0f}));
    // Each wall entity has to agree with its view: the same world position, and a size of the map
    // scale 2 times the view's own x and z scale.
    for (ElementEntity* wall : contexts.element->getGroup(ElementMatcher::Wall())) {
        const auto* view = dynamic_cast<const WallElementView*>(wall->view().Value);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(wall->position().Value, view->worldPosition());
        EXPECT_EQ(wall->size().Value, (engine::Vector2{2.0f * view->scale.x, 2.0f * view->scale.z}));
    }
    // The play area takes its width and depth from the curves at map scale 2. The depth is then
    // multiplied by 1.2 and enlarged by 4, while the height is 15.
    const float a = holder->XScaleCurve().Evaluate(2.0f);
    const float b = holder->YScaleCurve().Evaluate(2.0f);
    EXPECT_EQ(holder->BoxCollider().size, (engine::Vector3{a, 15.0f, b * 1.2f + 4.0f}));

    // Exactly the listed spawners, one statistic per level element, the start announced.
    const auto made = spawners();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->spawnPoint().Value, (engine::Vector3{-1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(made[1]->neededTicks().Value, 40);
    EXPECT_EQ(contexts.statistic->count(), 2u);
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].Level(), 7);
    EXPECT_FLOAT_EQ(analytics->sent[0].Difficulty(), configuration->LevelDifficulty());
}

TEST_F(LevelSetUpFixture, SpeedMultipliersFollowTheDifficulty) {
    struct Case {
        float difficulty, speed, maxSpeed;
    };
    // The base multiplier is 1 + difficulty / 100 and the maximum is twice that: 50 gives 1.5 and
    // 3, 150 gives 2.5 and 5, and 1 gives 1.01 and 2.02.
    for (const Case c : {Case{50.0f, 1.5f, 3.0f}, Case{150.0f, 2.5f, 5.0f}, Case{1.0f, 1.01f, 2.02f}}) {
        SCOPED_TRACE(c.difficulty);
        auto configuration = levelOfDifficulty(c.difficulty);
        ASSERT_FLOAT_EQ(configuration->LevelDifficulty(), c.difficulty);
        if (GameEntity* lvl = levelEntity()) {
            for (auto* statistic : contexts.statistic->getGroup(StatisticMatcher::LevelStatistic()).getEntities())
                statistic->destroy(); // the statistics system clears the last attempt's statistics first
            lvl->ReplaceLevelConfiguration(configuration);
        } else {
            factory->InitRules(configuration);
        }
        frame();
        EXPECT_FLOAT_EQ(levelEntity()->baseSpeedMultiplier().Value, c.speed);
        EXPECT_FLOAT_EQ(levelEntity()->baseMaxSpeedMultiplier().Value, c.maxSpeed);
    }
}

TEST_F(LevelSetUpFixture, RestartReplacesSpawnersAndRefillsTheRules) {
    auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 3}}), rule({{ET::Dog, 1}})});
    factory->InitRules(configuration); // no spawners listed: a grid inside the walls
    frame();
    const auto first = spawners();
    // Walls at x = ±5, z = ±8; offset 3 and distance 2.1 leave x in [-2, 2] (2 columns), z in [-5, 5] (5 rows).
    ASSERT_EQ(first.size(), 10u);
    // The x span of 4 holds one gap of 2.1, so 2 columns; the z span of 10 holds four, so 5 rows.
    // The first and last points lie on the limits themselves, so the real gaps are wider than 2.1.
    EXPECT_EQ(first.front()->spawnPoint().Value, (engine::Vector3{-2.0f, 0.0f, -5.0f}));
    EXPECT_EQ(first.back()->spawnPoint().Value, (engine::Vector3{2.0f, 0.0f, 5.0f}));
    EXPECT_EQ(first.front()->neededTicks().Value, LevelConfigurationSystem::kDynamicSpawnerReloadTicks);

    GameEntity* lvl = levelEntity();
    // One dog in the water keeps the dog rule possible, while the cat rule finds no cat.
    handler->CreateEntity<ElementEntity>()->AddElementType(ET::Dog);
    for (int pick = 0; pick < 2; ++pick) { // the dog rule, then the cat rule again: no three cats are left
        // Replacing the queue with its own value is enough to make the picker choose again. A
        // picked rule stays in the queue for later, which is why the queue holds two rules after
        // the restart below although one of them is active.
        lvl->ReplaceRuleQueue(lvl->ruleQueue().Value);
        frame();
    }
    ASSERT_EQ(lvl->ruleQueue().Value.size(), 1u) << "the cat rule was dropped";
    // Leftovers of a finished attempt, put in by hand; the set-up has to reset all three.
    lvl->isLastRule(true);
    lvl->isLoseCondition(true);
    lvl->ReplaceRuleMoveCount(5);

    for (auto* statistic : contexts.statistic->getGroup(StatisticMatcher::LevelStatistic()).getEntities())
        statistic->destroy();                      // the statistics system clears the last attempt's statistics first
    lvl->ReplaceLevelConfiguration(configuration); // restart
    frame();
    const auto second = spawners();
    EXPECT_EQ(second.size(), 10u) << "the old spawners were disposed, new ones made";
    // The old pointers can be tested because disposal runs after the new spawners are made, so no
    // new one has taken an old entity's place.
    for (ElementEntity* old : first)
        EXPECT_FALSE(old->isEnabled());
    EXPECT_EQ(lvl->ruleQueue().Value.size(), 2u) << "the dropped rule is back";
    EXPECT_EQ(typesOf(lvl->activeRules().Value), (std::vector<ET>{ET::Cat, ET::Cat, ET::Cat}));
    EXPECT_FALSE(lvl->isLastRule() || lvl->isLoseCondition());
    EXPECT_EQ(lvl->ruleMoveCount().Value, 0);
    EXPECT_EQ(analytics->sent.size(), 2u);
}

// A level that ended while the boat was still playing out a delivery hands the next attempt an empty boat that
// takes animals in, without the animals it held; a boat already reloading is left to its reload.
TEST_F(LevelSetUpFixture, TheNextAttemptStartsWithAnEmptyBoat) {
    auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}})});
    factory->SpawnPlayerControlElement(configuration);
    factory->InitRules(configuration);
    frame();
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    auto seat = [&] {
        ElementEntity* s = handler->CreateEntity<ElementEntity>();
        s->isBoatSlot(true);
        return s;
    };
    // Three seats in three states: one still processing its animal, one completed, one disabled.
    // The first two must come back as waiting, the third must not.
    ElementEntity* carrying = seat();
    ElementEntity* completed = seat();
    ElementEntity* disabled = seat();
    disabled->isDisabledSlot(true);

    // The second pass repeats the first with a reload running on the boat. The states are written
    // anew in each pass, because the set-up of the first has already cleared them.
    for (const bool reloading : {false, true}) {
        SCOPED_TRACE(reloading ? "reloading" : "mid-delivery");
        ElementEntity* cat = handler->CreateEntity<ElementEntity>();
        cat->AddElementType(ET::Cat);
        const std::int64_t catIndex = cat->index().Value;
        carrying->AddControlledElementIndex(catIndex);
        // The link goes both ways, seat to animal and animal to seat. The set-up has to clear the
        // seat's side as well as remove the animal, or the seat would keep the index of an entity
        // that is gone.
        cat->AddControlledElementIndex(carrying->index().Value);
        carrying->isWaitingSlot(false);
        carrying->isSlotInProcessing(true);
        completed->isWaitingSlot(false);
        completed->isSlotIsCompleted(true);
        boat->isNegativeRule(true);
        boat->isForceAttack(true);
        if (reloading)
            boat->ReplaceScoreReload(30);
        for (auto* statistic : contexts.statistic->getGroup(StatisticMatcher::LevelStatistic()).getEntities())
            statistic->destroy(); // the statistics system clears the last attempt's statistics first
        levelEntity()->ReplaceLevelConfiguration(configuration); // the next attempt
        frame();
        for (ElementEntity* s : {carrying, completed}) {
            EXPECT_FALSE(s->isSlotInProcessing() || s->isSlotIsCompleted());
            EXPECT_TRUE(s->isWaitingSlot());
            EXPECT_FALSE(s->hasControlledElementIndex());
        }
        EXPECT_EQ(GetEntityWithIndex(*contexts.element, catIndex), nullptr)
            << "the animal in the boat goes with the last attempt, also where the water stays";
        EXPECT_FALSE(disabled->isWaitingSlot()) << "a disabled seat stays out of use";
        // Without a reload the new attempt clears both flags; with ScoreReload on the boat they
        // stay set.
        EXPECT_EQ(boat->isNegativeRule(), reloading);
        EXPECT_EQ(boat->isForceAttack(), reloading);
    }
}

TEST_F(LevelSetUpFixture, ABoatTheNewWallsRunAcrossOrLeaveOutsideComesJustInsideAndNoOtherMoves) {
    // Walls at x = ±5, z = ±8 times the map scale, each 0.5 times it thick; the boat's radius is 1.
    struct Case {
        const char* name;
        float mapScale;
        engine::Vector3 place;
        engine::Vector3 expected;
    };
    // The nearest allowed place is the wall's position less half its thickness and the radius. At
    // scale 1 that is 5 - 0.25 - 1 = 3.75 and 8 - 0.25 - 1 = 6.75; at 2 it is 8.5 and 14.5; at 0.8
    // it is 4 - 0.2 - 1 = 2.8 and 6.4 - 0.2 - 1 = 5.2. The radius does not grow with the map. Each
    // axis is corrected on its own, so only a boat beyond a corner moves on both.
    const Case cases[] = {
        {"inside", 1.0f, {1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f}},
        {"just clear of two walls", 1.0f, {3.75f, 0.0f, -6.75f}, {3.75f, 0.0f, -6.75f}},
        {"into the right wall", 1.0f, {4.5f, 0.0f, 0.5f}, {3.75f, 0.0f, 0.5f}},
        {"past the top wall", 1.0f, {-1.0f, 0.0f, 20.0f}, {-1.0f, 0.0f, 6.75f}},
        {"outside the bottom left corner", 1.0f, {-12.0f, 0.0f, -30.0f}, {-3.75f, 0.0f, -6.75f}},
        {"inside a larger map", 2.0f, {8.0f, 0.0f, -14.0f}, {8.0f, 0.0f, -14.0f}},
        {"outside a larger map", 2.0f, {9.0f, 0.0f, 15.0f}, {8.5f, 0.0f, 14.5f}},
        {"in a smaller map's wall", 0.8f, {3.5f, 0.0f, 6.0f}, {2.8f, 0.0f, 5.2f}},
    };
    auto configuration = level({ET::Cat}, {rule({{ET::Cat, 1}})});
    factory->SpawnPlayerControlElement(configuration);
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    factory->InitRules(configuration);
    frame();
    // The cases run one after the other on the same level entity, so the scale goes from 1 to 2
    // and then to 0.8. Each set-up must therefore scale the walls from their base positions, not
    // from where the last case left them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto next = std::make_shared<LevelConfiguration>(*configuration);
        next->mapScale = c.mapScale;
        boat->ReplacePosition(c.place);
        for (auto* statistic : contexts.statistic->getGroup(StatisticMatcher::LevelStatistic()).getEntities())
            statistic->destroy(); // as the statistics system does before each set-up
        levelEntity()->ReplaceLevelConfiguration(next);
        frame();
        const engine::Vector3 at = boat->position().Value;
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
        EXPECT_EQ(at.y, c.expected.y);
        // An exact comparison, stricter than the tolerance above: a boat already clear must not be
        // given a slightly different place. The limit itself counts as clear, as the second case
        // shows.
        if (c.place == c.expected) {
            EXPECT_EQ(at, c.place) << "a boat clear of every wall stays exactly where it was";
        }
    }
}

struct NarrowPlayAreaFixture : LevelSetUpFixture {
    void SetUp() override {
        ElementHolderSettings narrow;
        narrow.leftX = -2.0f;
        narrow.rightX = 2.0f;
        build(narrow);
    }
};

TEST_F(NarrowPlayAreaFixture, TooNarrowAPlayAreaGetsNoGeneratedSpawners) {
    factory->InitRules(level({ET::Cat}, {rule({{ET::Cat, 1}})})); // x in [-2 + 3, 2 - 3]: no room
    frame();
    // The limits cross, 1 on the left and -1 on the right, which gives an empty grid and not a
    // failure. The rest of the set-up still runs, as the one statistic for the one element shows.
    EXPECT_TRUE(spawners().empty());
    EXPECT_EQ(contexts.statistic->count(), 1u);
}

TEST_F(LevelSetUpFixture, GoalFlagsAreWrittenEveryTime) {
    auto configuration = level({ET::Cat}, {rule({{ET::Cat, 1}})});
    // The two arguments after the type are infinity and the automatic continue; both are on here,
    // so that the second goal can be seen to turn them off.
    configuration->levelGoalSo = goal(LevelGoalType::ONE_RULE_GOAL, true, true);
    factory->InitRules(configuration);
    frame();
    GameEntity* lvl = levelEntity();
    EXPECT_TRUE(lvl->isRuleComplete() && lvl->isInfinity() && lvl->isAutoContinueWithoutWinPopup());
    EXPECT_FALSE(lvl->isClearLevelGoal());

    // Only the goal is replaced, not the configuration, and the goal system has to react to that
    // alone. If it wrote just the flags that are true, those of the first goal would be left
    // standing.
    lvl->ReplaceLevelGoal(goal(LevelGoalType::NONE)->levelGoal);
    frame();
    EXPECT_FALSE(lvl->isRuleComplete() || lvl->isClearLevelGoal() || lvl->isInfinity() ||
                 lvl->isAutoContinueWithoutWinPopup());
}

} // namespace
