// The tutorial systems in their places of the list: tutorials are attached and configured when a level is set
// up, completed (saved, undone, rewarded, reported) at a win when their check passes, and an infinite-health
// level shows rule hints as the damage frames add up.
#include "game/core/ecs/systems/statistic/level_hp_lose_statistic_system.h"
#include "game/core/ecs/systems/tutorial/finish_tutorial_system.h"
#include "game/core/ecs/systems/tutorial/start_tutorial_system.h"
#include "game/core/ecs/systems/tutorial/tutorial_check_damage_system.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/tutorial/infinity_health_tutorial_data.h"
#include "game/core/tutorial/tutorial_service.h"
#include "game/core/ui/i_game_ui_controller.h"

#include "core/game/in_memory_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace game;
using S = StatisticComponentsLookup;

namespace {

// Keeps the names of sent events in order and drops their network and properties, so tests can
// compare what was reported, or that nothing was.
class RecordingAnalytics final : public IAnalyticsManager {
public:
    void SendEvent(AnalyticsNetwork, std::string_view eventName, const AnalyticsProperties&) override {
        events.emplace_back(eventName);
    }
    void SetProperties(const AnalyticsProperties&) override {}
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }
    std::vector<std::string> events;
};

// Records the rule hints in the order shown; the other interface calls are ignored.
class RecordingUi final : public IGameUIController {
public:
    void ShowDamage(engine::Vector3, int) override {}
    void ShowCoin(engine::Vector3, int) override {}
    void ShowStartedScreen() override {}
    void ShowRuleTutorial(const std::string& text) override { hints.push_back(text); }
    void ShowWinEffect() override {}
    void SetActive(bool) override {}
    std::vector<std::string> hints;
};

/// A second kind of tutorial that only counts what is asked of it; readiness is the plain range check.
struct CountingTutorial final : TutorialData {
    CountingTutorial(game::LevelDiapasone range, std::string tutorialName)
        : TutorialData(range), name(std::move(tutorialName)) {}
    void ConfigureGameEntity(GameEntity&) const override { ++configured; }
    void Complete(GameEntity&, IEcsContextHandler&) const override { ++completed; }
    const std::string& TutorialName() const override { return name; }
    std::string name;
    // Mutable because the hooks that count are const overrides, and the tutorials are handed
    // around as pointers to const.
    mutable int configured = 0;
    mutable int completed = 0;
};

// Compared word for word with the text that reaches the interface, so a change of wording in the
// game has to be repeated here.
const std::string kCollectHint = "COLLECT ONLY TARGET ANIMALS";
const std::string kSaveHint = "SAVE ONLY THESE ANIMALS";

// Holds one level with its statistics, the tutorial services and the systems under test. A test
// calls start() first, so that the systems are there to notice the level, then makeLevel(), and
// then drives frames.
class TutorialSystemsTest : public ::testing::Test {
protected:
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    // Shared, unlike a plain member, because TutorialService takes the pointer while the systems
    // take a reference to the same object.
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    engine::di::Container container;
    std::shared_ptr<GameStatService> stats = game::testing::makeInMemoryStatService();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    std::shared_ptr<const TutorialData> infinityHealth =
        std::make_shared<InfinityHealthTutorialData>(LevelDiapasone{1, 3});
    engine::ecs::Systems systems;
    GameEntity* level = nullptr;
    StatisticEntity* levelStatistic = nullptr;
    StatisticEntity* session = nullptr;
    // Only the address is used, as a non-null controller pointer for makeLevel(). No controller
    // object lives here, so the pointer can stand for presence but must not be called through.
    alignas(std::max_align_t) unsigned char interfaceMarker[1] = {};

    void SetUp() override {
        // The counter and the finished flag are static and outlive the fixture. They are reset
        // before and after each test, so neither an earlier suite nor this one leaks its state
        // into the next.
        TutorialCheckDamageSystem::COUNTER = 0;
        FinishTutorialSystem::TUTORIAL_FINISHED.setValue(false);
        lazy->WithInstance(handler);
    }
    void TearDown() override {
        TutorialCheckDamageSystem::COUNTER = 0;
        FinishTutorialSystem::TUTORIAL_FINISHED.setValue(false);
    }

    /// The tutorial systems and the level health statistic in list order, with these services bound.
    void start(TutorialContainer::TutorialList tutorials = {}, bool withAnalytics = true, bool withUi = true) {
        // An empty list stands for the default, the infinite-health tutorial alone, so a test
        // cannot ask for no tutorials this way.
        if (tutorials.empty())
            tutorials.push_back(infinityHealth);
        // The bindings must come before the add() calls below, because add() constructs each
        // system from the container straight away.
        container.bind<TutorialService>().fromInstance(
            std::make_shared<TutorialService>(std::make_shared<TutorialContainer>(std::move(tutorials)), stats, lazy));
        if (withAnalytics)
            container.bind<GameAnalyticService>().fromInstance(std::make_shared<GameAnalyticService>(analytics));
        if (withUi)
            container.bind<RecordingUi>().fromInstance(ui).to<IGameUIController>();
        // The order of these calls is the order of execution within a frame: wins are handled
        // before a new level is set up, and damage is checked before the health statistic system
        // runs.
        add<FinishTutorialSystem>();
        add<StartTutorialSystem>();
        add<TutorialCheckDamageSystem>();
        add<LevelHpLoseStatisticSystem>();
    }
    template <class T> void add() {
        auto system = std::make_shared<T>(*lazy);
        // Only systems that declare IConstructable take services; the others need nothing beyond
        // the context handler.
        if constexpr (std::is_base_of_v<IConstructable, T>)
            system->Construct(container);
        systems.add(system);
    }
    void frame() {
        systems.execute();
        systems.cleanup();
    }
    /// The level entity as the element factory makes it (empty CurrentTutorials), with its statistics.
    void makeLevel(int number, bool withInterface = false) {
        // The configuration goes on after CurrentTutorials, so the list is already there when the
        // set-up reacts to the new configuration. The statistic entities are made by hand because
        // the system that creates them is not in this list.
        level = handler->CreateGameEntity();
        level->AddCurrentTutorials({});
        if (withInterface)
            level->AddGameUiController(reinterpret_cast<GameUIController*>(interfaceMarker));
        level->AddLevelConfiguration(levelNumber(number));
        levelStatistic = handler->CreateStatisticEntity();
        levelStatistic->isLevelStatistic(true);
        levelStatistic->AddLosedHP(0);
        levelStatistic->AddScoreAmount(0);
        session = handler->CreateStatisticEntity();
        session->isSessionStatistic(true);
        // Starts at 100 and not 0, so a gift shows up as an addition to the session's gold and not
        // as a replacement of it.
        session->AddScoreAmount(100);
    }
    // Replacing the configuration triggers the set-up even when the number stays the same, which
    // is how a test sets up the same level again.
    void nextLevel(int number) { level->ReplaceLevelConfiguration(levelNumber(number)); }
    void win() {
        // Clearing the flag first makes setting it a fresh change, so a second win on the same
        // level entity is noticed too.
        level->isWinCondition(false);
        level->isWinCondition(true);
    }
    /// One frame with `events` damage behaviour entities, removed afterwards as the damage cleanup does.
    void damageFrame(int events = 1) {
        // The events have to live through the whole frame, so that every system sees them, and be
        // gone before the next, or they would be counted twice.
        std::vector<GameEntity*> damage;
        for (int i = 0; i < events; ++i) {
            damage.push_back(handler->CreateGameEntity());
            damage.back()->AddDamage(1);
        }
        frame();
        for (GameEntity* e : damage)
            e->destroy();
    }
    /// The frames (1-based) of `count` damage frames that showed a hint, with the hint.
    std::vector<std::pair<int, std::string>> damageFrames(int count, int resetAfter = 0) {
        std::vector<std::pair<int, std::string>> shown;
        for (int i = 1; i <= count; ++i) {
            // A hint is detected by the growth of the list, and only the last one of a frame is
            // kept. A `resetAfter` of 0 never matches, since the frames are counted from 1.
            const std::size_t before = ui->hints.size();
            damageFrame();
            if (ui->hints.size() > before)
                shown.emplace_back(i, ui->hints.back());
            if (i == resetAfter)
                TutorialCheckDamageSystem::COUNTER = 0; // a fulfilled rule
        }
        return shown;
    }
    static std::shared_ptr<LevelConfiguration> levelNumber(int number) {
        auto configuration = std::make_shared<LevelConfiguration>();
        configuration->level = number;
        return configuration;
    }
    [[nodiscard]] const TutorialContainer::TutorialList& attached() const { return level->currentTutorials().Value; }
};

TEST_F(TutorialSystemsTest, LevelSetUpAttachesOpenTutorialsOnceAndConfiguresTheWholeSet) {
    auto later = std::make_shared<CountingTutorial>(LevelDiapasone{5, 6}, "Later");
    auto done = std::make_shared<CountingTutorial>(LevelDiapasone{1, 2}, "Done");
    // Saved before the level exists: "Done" covers level 1 by its range, so only the saved
    // completion can keep it from being attached.
    stats->CompleteTutorial(done->TutorialName());
    start({infinityHealth, later, done});
    makeLevel(1);
    frame();
    EXPECT_EQ(attached(), TutorialContainer::TutorialList{infinityHealth});
    EXPECT_TRUE(level->isInfinityHPTutorial());
    EXPECT_EQ(done->configured, 0);

    // The same level again: still one entry, configured again.
    level->isInfinityHPTutorial(false);
    // The flag was cleared by hand just before, so finding it set again proves that the tutorial
    // was configured a second time.
    nextLevel(1);
    frame();
    EXPECT_EQ(attached().size(), 1u);
    EXPECT_TRUE(level->isInfinityHPTutorial());

    // Past its range the kept tutorial is still configured, next to the new one.
    level->isInfinityHPTutorial(false);
    nextLevel(5);
    frame();
    // The order matters in this comparison: the kept tutorial stays in front and the new one is
    // appended.
    EXPECT_EQ(attached(), (TutorialContainer::TutorialList{infinityHealth, later}));
    EXPECT_TRUE(level->isInfinityHPTutorial());
    EXPECT_EQ(later->configured, 1);
    frame(); // nothing collected, nothing configured
    EXPECT_EQ(later->configured, 1);
}

TEST_F(TutorialSystemsTest, AWinCompletesOnlyTutorialsWhoseCheckPasses) {
    start();
    makeLevel(1, true);
    frame();

    win(); // level 1 is too early: stays attached
    frame();
    EXPECT_EQ(attached().size(), 1u);
    EXPECT_TRUE(level->isInfinityHPTutorial());
    // A win that completes nothing must leave no trace: the finished flag, the save and the
    // analytics are checked one by one.
    EXPECT_FALSE(FinishTutorialSystem::TUTORIAL_FINISHED.value());
    EXPECT_FALSE(stats->IsTutorialCompleted(InfinityHealthTutorialData::kName));
    EXPECT_TRUE(analytics->events.empty());

    level->isInfinityHPTutorial(false);
    nextLevel(2); // configured again at the next level
    frame();
    EXPECT_TRUE(level->isInfinityHPTutorial());

    // The level change gets a frame of its own, so the win is judged with level 4 already set up.
    // The tutorial is still attached there, although its range ends at 3.
    nextLevel(4); // past the range: ready whatever the health
    levelStatistic->ReplaceLosedHP(7);
    frame();
    win();
    frame();
    EXPECT_TRUE(attached().empty());
    EXPECT_FALSE(level->isInfinityHPTutorial());
    EXPECT_TRUE(FinishTutorialSystem::TUTORIAL_FINISHED.value());
    EXPECT_TRUE(stats->IsTutorialCompleted(InfinityHealthTutorialData::kName));
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Tutorial_Completed"});
    // The gift goes to both scores: the level's starts at 0 and the session's at 100.
    EXPECT_EQ(levelStatistic->scoreAmount().Value, InfinityHealthTutorialData::kGiftGold);
    EXPECT_EQ(session->scoreAmount().Value, 100 + InfinityHealthTutorialData::kGiftGold);

    // Saved: never offered again.
    nextLevel(1);
    frame();
    EXPECT_TRUE(attached().empty());
    EXPECT_FALSE(level->isInfinityHPTutorial());
}

TEST_F(TutorialSystemsTest, CompletionWithoutAnalyticsOrInterfaceGivesNoGold) {
    auto other = std::make_shared<CountingTutorial>(LevelDiapasone{1, 1}, "Other");
    // Neither analytics nor an interface is bound, and completing must still save the tutorial and
    // raise the finished flag.
    start({infinityHealth, other}, false, false);
    makeLevel(1);
    frame();
    nextLevel(2);
    frame();
    win(); // at level 2 only "Other" (range 1 to 1) is ready
    frame();
    EXPECT_EQ(attached(), TutorialContainer::TutorialList{infinityHealth});
    EXPECT_EQ(other->completed, 1);
    EXPECT_TRUE(stats->IsTutorialCompleted("Other"));
    EXPECT_TRUE(FinishTutorialSystem::TUTORIAL_FINISHED.value());
    EXPECT_EQ(session->scoreAmount().Value, 100);
}

TEST_F(TutorialSystemsTest, DamageFramesShowTheHintsInTheirRhythm) {
    // COUNTER grows by one per damage frame: at 2 the collect hint shows, at 5, 8 and 11 the save
    // hint. In the second case the reset after frame 3 makes frame 4 count as 1 and frame 5 as 2,
    // so the collect hint returns; frame 8 counts as 5 and shows the save hint.
    const struct {
        const char* name;
        int frames;
        int resetAfter;
        std::vector<std::pair<int, std::string>> hints;
    } cases[] = {
        {"plain", 11, 0, {{2, kCollectHint}, {5, kSaveHint}, {8, kSaveHint}, {11, kSaveHint}}},
        {"rule fulfilled after the 3rd", 8, 3, {{2, kCollectHint}, {5, kCollectHint}, {8, kSaveHint}}},
    };
    // Called once for both cases, since it binds services and adds systems. Between cases only the
    // entities, the counter and the recorded hints are renewed.
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->hints.clear();
        TutorialCheckDamageSystem::COUNTER = 0;
        contexts.game->destroyAllEntities();
        contexts.statistic->destroyAllEntities();
        makeLevel(1);
        // The set-up needs this frame to mark the level as an infinite-health one; without the
        // mark the damage frames would not be counted.
        frame();
        ASSERT_TRUE(level->isInfinityHPTutorial());
        EXPECT_EQ(damageFrames(c.frames, c.resetAfter), c.hints);
    }
}

TEST_F(TutorialSystemsTest, SeveralDamageEventsInOneFrameCountOnce) {
    start();
    makeLevel(1);
    frame();
    damageFrame(3);
    damageFrame(2);
    // Health adds up per event, 3 + 2 = 5, while the hint counter moves per frame and stands at 2,
    // the first value that shows a hint.
    EXPECT_EQ(levelStatistic->losedHP().Value, 5);
    EXPECT_EQ(ui->hints, std::vector<std::string>{kCollectHint});
    EXPECT_EQ(TutorialCheckDamageSystem::COUNTER, 2);
}

TEST_F(TutorialSystemsTest, NoHintsOutsideAnInfiniteHealthLevelOrWithoutItsStatistic) {
    start();
    makeLevel(10); // outside the tutorial's range: no InfinityHPTutorial
    frame();
    ASSERT_FALSE(level->isInfinityHPTutorial());
    // Starting one short of the first hint makes the check sharp: a single damage frame counted by
    // mistake would show it.
    TutorialCheckDamageSystem::COUNTER = 1;
    damageFrame();
    damageFrame();
    EXPECT_TRUE(ui->hints.empty());
    EXPECT_EQ(TutorialCheckDamageSystem::COUNTER, 1);

    // Setting the mark by hand leaves the destroyed level statistic as the one thing that can hold
    // the hint back.
    level->isInfinityHPTutorial(true);
    levelStatistic->destroy();
    damageFrame();
    EXPECT_TRUE(ui->hints.empty());
    EXPECT_EQ(TutorialCheckDamageSystem::COUNTER, 1);
}

TEST_F(TutorialSystemsTest, CountingGoesOnWithoutAnInterface) {
    start({}, true, false);
    makeLevel(1);
    frame();
    damageFrame();
    damageFrame();
    // 2 is the count at which a hint would be shown, so this also covers the moment when the
    // interface is wanted and absent.
    EXPECT_EQ(TutorialCheckDamageSystem::COUNTER, 2);
}

} // namespace
