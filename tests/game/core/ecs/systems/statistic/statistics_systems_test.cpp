// Statistics: the session entity survives levels, level entities are made and cleared per attempt, and time and
// lost health accumulate per tick and per damage event.
#include "game/core/ecs/systems/statistic/create_statistics_system.h"
#include "game/core/ecs/systems/statistic/destroy_level_statistics_system.h"
#include "game/core/ecs/systems/statistic/level_hp_lose_statistic_system.h"
#include "game/core/ecs/systems/statistic/level_time_statistic_system.h"
#include "game/core/ecs/systems/statistic/total_h_p_lose_statistic_system.h"
#include "game/core/ecs/systems/statistic/total_time_statistic_system.h"
#include "game/core/ecs/systems/tick_system.h"

#include "core/ecs/systems/level/level_test_data.h"
#include "core/game/in_memory_prefs.h"
#include "engine/core/frame_loop.h"
#include "game/core/ecs/systems/movement/fixed_step.h"

#include <gtest/gtest.h>

#include <functional>

using namespace game;
using ET = ElementType;
using S = StatisticComponentsLookup;

namespace {

/// Stands in for the level set-up (6th): one element-type statistic per entry of the new configuration.
class ElementStatisticsSetUp final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElementStatisticsSetUp(LazyResolve<IEcsContextHandler>& handle)
        : ReactiveSystem(handle.Value()->Contexts().game->createCollector({GameMatcher::LevelConfiguration().added()})),
          _handler(handle.Value()) {}

protected:
    bool filter(GameEntity& e) override { return e.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override {
        for (GameEntity* level : entities)
            for (const auto& entry : level->levelConfiguration().Value->levelElements) {
                StatisticEntity* s = _handler->CreateEntity<StatisticEntity>();
                s->AddStatisticsElementType(entry->elementConfiguration->elementType);
                s->AddCompletedAmount(0);
                s->isLevelStatistic(true);
            }
    }

private:
    std::shared_ptr<IEcsContextHandler> _handler;
};

/// Runs a callback in its place in the list (the win outcome, 74th, between the set-up and the statistics).
class InLoopStep final : public engine::ecs::IExecuteSystem {
public:
    void execute() override {
        if (step)
            std::exchange(step, nullptr)();
    }
    std::function<void()> step;
};

struct StatisticsSystemsTest : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    engine::di::Container container;
    std::shared_ptr<GameStatService> stats = game::testing::makeInMemoryStatService();
    std::shared_ptr<InLoopStep> inLoop = std::make_shared<InLoopStep>();
    engine::ecs::Systems systems;
    GameEntity* level = nullptr;

    StatisticsSystemsTest() {
        lazy.WithInstance(handler);
        container.bind<GameStatService>().fromInstance(stats);
    }

    /// The statistics systems in list order, around stand-ins for the tick, the set-up and the win outcome.
    void start() {
        add<TickSystem>();
        add<DestroyLevelStatisticsSystem>();
        systems.add(std::make_shared<ElementStatisticsSetUp>(lazy));
        systems.add(inLoop);
        add<CreateStatisticsSystem>();
        add<LevelHpLoseStatisticSystem>();
        add<TotalHPLoseStatisticSystem>();
        add<LevelTimeStatisticSystem>();
        add<TotalTImeStatisticSystem>();
        systems.initialize();
    }
    template <class T> void add() {
        auto system = std::make_shared<T>(lazy);
        if constexpr (std::is_base_of_v<IConstructable, T>)
            system->Construct(container);
        systems.add(system);
    }
    void frame() {
        systems.execute();
        systems.cleanup();
    }
    /// Adds the level entity the way the element factory does, with `configuration`.
    void makeLevel(std::shared_ptr<const LevelConfiguration> configuration) {
        level = handler->CreateGameEntity();
        level->AddTick(0);
        level->AddLevelConfiguration(std::move(configuration));
    }
    /// One damage event (a behaviour entity with Damage), as the damage systems leave it for the frame.
    void damage(int amount) { handler->CreateGameEntity()->AddDamage(amount); }

    static std::shared_ptr<LevelConfiguration> levelNumber(int number, std::initializer_list<ET> types = {ET::Cat}) {
        auto configuration = testdata::level(types, {});
        configuration->level = number;
        return configuration;
    }
    StatisticEntity* session() {
        return contexts.statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
    }
    /// The level statistic entity (fails when there are several).
    StatisticEntity* levelStatistic() {
        return contexts.statistic->getGroup(StatisticMatcher::AllOf({S::LevelStatistic, S::Information}))
            .getSingleEntity();
    }
    std::size_t levelStatisticCount() {
        return contexts.statistic->getGroup(StatisticMatcher::AllOf({S::LevelStatistic, S::Information})).count();
    }
    std::vector<ET> elementStatisticTypes() {
        std::vector<ET> types;
        for (StatisticEntity* e : contexts.statistic->getGroup(StatisticMatcher::StatisticsElementType()))
            types.push_back(e->statisticsElementType().Value);
        return types;
    }
};

TEST_F(StatisticsSystemsTest, SessionStatisticIsSeededFromTheSavedTotalsOnce) {
    stats->SetTotalTime(12.5f);
    stats->SetTotalHPLose(30);
    stats->SetGoldAmount(450);
    stats->SetLoseRewardShowed(2);
    stats->SetWinRewardShowed(3);
    stats->SetBlackCatCount(4);
    start();

    StatisticEntity* s = session();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isInformation());
    EXPECT_FALSE(s->isLevelStatistic());
    EXPECT_FLOAT_EQ(s->totalTime().Value, 12.5f);
    EXPECT_EQ(s->totalHPLose().Value, 30);
    EXPECT_EQ(s->scoreAmount().Value, 450);
    EXPECT_EQ(s->totalLoseRewardShowed().Value, 2);
    EXPECT_EQ(s->totalWinRewardShowed().Value, 3);
    EXPECT_EQ(s->blackCatCatched().Value, 4);

    // Entering the game scene again while the entity is still there keeps it, values included.
    s->ReplaceScoreAmount(999);
    CreateStatisticsSystem second(lazy);
    second.Construct(container);
    second.initialize();
    EXPECT_EQ(session(), s);
    EXPECT_EQ(s->scoreAmount().Value, 999);
}

TEST_F(StatisticsSystemsTest, FirstLevelGetsAZeroedLevelStatisticWithItsConfiguration) {
    start();
    auto configuration = levelNumber(3);
    makeLevel(configuration);
    frame();

    StatisticEntity* s = levelStatistic();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->levelConfiguration().Value, configuration);
    EXPECT_EQ(s->losedHP().Value, 0);
    EXPECT_EQ(s->scoreAmount().Value, 0);
    EXPECT_EQ(s->blackCatCatched().Value, 0);
    // The first frame was a tick, so one step is already counted.
    EXPECT_FLOAT_EQ(s->levelTimer().Value, kFixedStep);
    EXPECT_NE(session(), nullptr);
}

TEST_F(StatisticsSystemsTest, DamageEventsOfAFrameAddUpOnBothCounters) {
    stats->SetTotalHPLose(10);
    start();
    makeLevel(levelNumber(1));
    frame();

    damage(3);
    damage(4);
    frame();
    EXPECT_EQ(levelStatistic()->losedHP().Value, 7);
    EXPECT_EQ(session()->totalHPLose().Value, 17);

    frame(); // the events of the last frame are not counted again
    damage(2);
    frame();
    EXPECT_EQ(levelStatistic()->losedHP().Value, 9);
    EXPECT_EQ(session()->totalHPLose().Value, 19);
}

TEST_F(StatisticsSystemsTest, DamageWithoutLevelStatisticStillCountsForTheSession) {
    start();
    damage(5);
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(levelStatisticCount(), 0u);
    EXPECT_EQ(session()->totalHPLose().Value, 5);
}

TEST_F(StatisticsSystemsTest, TimersCountTicksAndStopWhilePaused) {
    stats->SetTotalTime(100.0f);
    start();
    makeLevel(levelNumber(1));
    for (int i = 0; i < 30; ++i)
        frame();
    level->isPause(true);
    for (int i = 0; i < 45; ++i)
        frame();
    level->isPause(false);
    for (int i = 0; i < 30; ++i)
        frame();

    EXPECT_NEAR(levelStatistic()->levelTimer().Value, 60 * kFixedStep, 1e-4f);
    EXPECT_NEAR(session()->totalTime().Value, 100.0f + 60 * kFixedStep, 1e-3f);
}

TEST_F(StatisticsSystemsTest, TimersCountTheFramesGameTime) {
    // A tick under a frozen time scale (an advertisement on screen) adds nothing; a slowed one adds less.
    struct ScaleCase {
        const char* name;
        double timeScale;
        float added;
    };
    const ScaleCase cases[] = {
        {"normal pace", 1.0, kFixedStep},
        {"half pace", 0.5, kFixedStep * 0.5f},
        {"frozen", 0.0, 0.0f},
    };
    auto loop = std::make_shared<engine::core::FrameLoop>();
    container.bind<engine::core::FrameLoop>().fromInstance(loop);
    loop->setStepCallback([this](const engine::core::Time&) { frame(); });
    start();
    makeLevel(levelNumber(1));
    loop->runSteps(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float levelBefore = levelStatistic()->levelTimer().Value;
        const float totalBefore = session()->totalTime().Value;
        loop->setTimeScale(c.timeScale);
        loop->runSteps(1);
        EXPECT_NEAR(levelStatistic()->levelTimer().Value - levelBefore, c.added, 1e-6f);
        EXPECT_NEAR(session()->totalTime().Value - totalBefore, c.added, 1e-6f);
    }
}

TEST_F(StatisticsSystemsTest, RestartResetsTheLevelFiguresAndKeepsTheSessionCounting) {
    start();
    auto configuration = levelNumber(2, {ET::Cat, ET::Dog});
    makeLevel(configuration);
    frame();
    damage(6);
    frame();
    StatisticEntity* first = levelStatistic();
    first->ReplaceScoreAmount(40);
    first->ReplaceBlackCatCatched(1);
    for (StatisticEntity* e : contexts.statistic->getGroup(StatisticMatcher::StatisticsElementType()))
        e->ReplaceCompletedAmount(2);
    const float sessionTime = session()->totalTime().Value;

    // A popup button restarts the level between two frames, with the same configuration.
    level->ReplaceLevelConfiguration(configuration);
    frame();

    StatisticEntity* s = levelStatistic();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->losedHP().Value, 0);
    EXPECT_EQ(s->scoreAmount().Value, 0);
    EXPECT_EQ(s->blackCatCatched().Value, 0);
    EXPECT_FLOAT_EQ(s->levelTimer().Value, kFixedStep);
    EXPECT_EQ(elementStatisticTypes(), (std::vector<ET>{ET::Cat, ET::Dog}));
    for (StatisticEntity* e : contexts.statistic->getGroup(StatisticMatcher::StatisticsElementType()))
        EXPECT_EQ(e->completedAmount().Value, 0);
    EXPECT_EQ(session()->totalHPLose().Value, 6);
    EXPECT_FLOAT_EQ(session()->totalTime().Value, sessionTime + kFixedStep);
}

TEST_F(StatisticsSystemsTest, NextLevelSetDuringTheFrameKeepsItsOwnLevelStatistic) {
    start();
    makeLevel(levelNumber(1, {ET::Cat}));
    frame();
    auto next = levelNumber(2, {ET::Dog});
    // The automatic continue of a win replaces the configuration late in the frame, after the reset has run;
    // the boat is hit in the same frame.
    inLoop->step = [&] {
        level->ReplaceLevelConfiguration(next);
        damage(4);
    };
    EXPECT_NO_THROW(frame());
    ASSERT_EQ(levelStatisticCount(), 1u);
    EXPECT_EQ(levelStatistic()->levelConfiguration().Value, next);

    frame(); // the reset and the set-up catch up with the new configuration
    StatisticEntity* s = levelStatistic();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->levelConfiguration().Value, next);
    EXPECT_EQ(s->losedHP().Value, 4);
    EXPECT_EQ(elementStatisticTypes(), std::vector<ET>{ET::Dog});

    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(levelStatistic(), s);
    EXPECT_EQ(session()->totalHPLose().Value, 4);
}

} // namespace
