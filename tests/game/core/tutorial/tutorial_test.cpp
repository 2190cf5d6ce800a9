// Tutorial data, the container, the service and tutorials.json: which tutorials a level offers, when the
// infinite-health tutorial may complete, what its completion gives, and how a bad file is reported.
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/tutorial/infinity_health_tutorial_data.h"
#include "game/core/tutorial/tutorial_container.h"
#include "game/core/tutorial/tutorial_loader.h"
#include "game/core/tutorial/tutorial_service.h"

#include "core/configuration/config_fixture.h"
#include "core/game/in_memory_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace game;
using S = StatisticComponentsLookup;

namespace {

// Sets only the level number and leaves the other settings at their defaults, as the range checks
// here depend on the number alone.
std::shared_ptr<LevelConfiguration> levelNumber(int number) {
    auto configuration = std::make_shared<LevelConfiguration>();
    configuration->level = number;
    return configuration;
}

/// The scene's entities a tutorial looks at: the level entity and the level and session statistics.
struct TutorialWorld {
    // The handler is built from the contexts, so they are declared first and outlive it.
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);

    GameEntity* makeLevel(int number) {
        GameEntity* level = handler->CreateGameEntity();
        level->AddLevelConfiguration(levelNumber(number));
        return level;
    }
    // Lost health decides whether the tutorial may complete, and the score is where its gift is
    // added, so both components are present from the start.
    StatisticEntity* makeLevelStatistic(int losedHp, int score = 0) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->isLevelStatistic(true);
        s->AddLosedHP(losedHp);
        s->AddScoreAmount(score);
        return s;
    }
    // Here the score component stands for the gold of the whole session, next to the level's own
    // score.
    StatisticEntity* makeSession(int gold) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->isSessionStatistic(true);
        s->AddScoreAmount(gold);
        return s;
    }
};

TEST(LevelDiapasoneTest, BoundsAreInclusive) {
    // The cases probe each bound and its outer neighbour: 1 and 5 fall outside, 2 and 4 still
    // belong to the range.
    const LevelDiapasone range{2, 4};
    const struct {
        int level;
        bool contained;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(range.IsContains(c.level), c.contained) << c.level;
}

TEST(TutorialContainerTest, GivesTheTutorialsOfALevelInContainerOrder) {
    auto early = std::make_shared<InfinityHealthTutorialData>(LevelDiapasone{1, 3});
    auto late = std::make_shared<InfinityHealthTutorialData>(LevelDiapasone{3, 6});
    const TutorialContainer container({early, late});
    EXPECT_EQ(container.GetTutorials(1), TutorialContainer::TutorialList{early});
    // Level 3 is the end of one range and the start of the other, so both tutorials come back, in
    // the order the container was given.
    EXPECT_EQ(container.GetTutorials(3), (TutorialContainer::TutorialList{early, late}));
    EXPECT_TRUE(container.GetTutorials(7).empty());
    // A null entry is refused when the container is built, so a lookup never meets one.
    EXPECT_THROW(TutorialContainer({early, nullptr}), std::invalid_argument);
}

// The service is held in an optional because it can only be built in SetUp, once the lazy handle
// has its handler. The world is declared first and so outlives the service that works on it.
class TutorialServiceTest : public ::testing::Test {
protected:
    TutorialWorld world;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<GameStatService> stats = game::testing::makeInMemoryStatService();
    // The same pointer goes into the container, which lets the tests compare lists by identity and
    // not by content.
    std::shared_ptr<const TutorialData> tutorial = std::make_shared<InfinityHealthTutorialData>(LevelDiapasone{1, 3});
    std::optional<TutorialService> service;

    void SetUp() override {
        lazy->WithInstance(world.handler);
        service.emplace(std::make_shared<TutorialContainer>(TutorialContainer::TutorialList{tutorial}), stats, lazy);
    }
};

TEST_F(TutorialServiceTest, OffersATutorialInItsRangeUntilItIsCompleted) {
    EXPECT_EQ(service->GetLevelTutorials(*levelNumber(2)), TutorialContainer::TutorialList{tutorial});
    EXPECT_TRUE(service->GetLevelTutorials(*levelNumber(5)).empty());

    // Completion is saved straight through the stats, under the tutorial's name. The service has
    // to consult that saved flag on the next request, as nothing tells it about the change.
    stats->CompleteTutorial(InfinityHealthTutorialData::kName);
    EXPECT_TRUE(service->GetLevelTutorials(*levelNumber(2)).empty());
}

TEST_F(TutorialServiceTest, SavesTheCompletionOnlyWhenTheTutorialIsReady) {
    world.makeLevel(2);
    // No health is lost, so the level number is the only thing that keeps the tutorial from
    // completing.
    world.makeLevelStatistic(0);
    EXPECT_FALSE(service->TryCompleteTutorial(*tutorial)); // level 2 is below the first completable level
    EXPECT_FALSE(stats->IsTutorialCompleted(InfinityHealthTutorialData::kName));

    // Only the game context is emptied. The level statistic stays, and the new level below is
    // again the only one of its kind.
    world.contexts.game->destroyAllEntities();
    world.makeLevel(4); // past the range of 1 to 3
    // Level 4 lies past the range of 1 to 3, so the tutorial counts as ready, and the service
    // saves the flag in the same call.
    EXPECT_TRUE(service->TryCompleteTutorial(*tutorial));
    EXPECT_TRUE(stats->IsTutorialCompleted(InfinityHealthTutorialData::kName));
}

// Each required part is null in turn while the other two are valid, so the exception can only come
// from that part.
TEST(TutorialServiceConstructionTest, RefusesMissingParts) {
    auto lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    auto container = std::make_shared<TutorialContainer>();
    EXPECT_THROW(TutorialService(nullptr, game::testing::makeInMemoryStatService(), lazy), std::invalid_argument);
    EXPECT_THROW(TutorialService(container, nullptr, lazy), std::invalid_argument);
    EXPECT_THROW(TutorialService(container, game::testing::makeInMemoryStatService(), nullptr), std::invalid_argument);
}

TEST(InfinityHealthTutorialTest, ReadyForCompleteByLevelAndLostHealth) {
    const InfinityHealthTutorialData tutorial(LevelDiapasone{1, 10});
    // An empty optional means that the entity is not created at all, which is not the same as
    // level 0 or zero lost health.
    const struct {
        std::optional<int> level;
        std::optional<int> losedHp;
        bool ready;
    } cases[] = {
        {3, 0, false},            // in range, too early
        {4, 0, true},             // in range, finished without losing health
        {4, 2, false},            // in range, health lost
        {4, std::nullopt, false}, // in range, no level statistic
        {11, 5, true},            // past the range, whatever the health
        {std::nullopt, 0, true},  // no level entity: the clean level statistic decides
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The -1 is only a label for an absent entity in the failure message; it does not reach
        // the tutorial.
        SCOPED_TRACE(::testing::Message() << "level " << c.level.value_or(-1) << " lost " << c.losedHp.value_or(-1));
        // A new world for each row keeps a second level or level statistic from joining the one
        // under test.
        TutorialWorld world;
        if (c.level)
            world.makeLevel(*c.level);
        if (c.losedHp)
            world.makeLevelStatistic(*c.losedHp);
        EXPECT_EQ(tutorial.CheckReadyForComplete(*world.handler), c.ready);
    }
}

TEST(InfinityHealthTutorialTest, BaseCheckAnswersByRangeOnly) {
    // The smallest subclass that can be created. It leaves CheckReadyForComplete alone, so the
    // calls below reach the base version and not the stricter infinite-health rule.
    struct RangeOnly final : TutorialData {
        using TutorialData::TutorialData;
        void ConfigureGameEntity(GameEntity&) const override {}
        void Complete(GameEntity&, IEcsContextHandler&) const override {}
        // Hands out a reference to the member below, so the name stays valid as long as the
        // tutorial does.
        const std::string& TutorialName() const override { return name; }
        std::string name = "RangeOnly";
    };
    const RangeOnly tutorial(LevelDiapasone{2, 3});
    // With a range of 2 to 3 the base check is ready on both sides, at 1 as well as at 4. A level
    // below the range therefore counts as ready too.
    for (const auto& [level, ready] : {std::pair{1, true}, {2, false}, {3, false}, {4, true}}) {
        TutorialWorld world;
        world.makeLevel(level);
        EXPECT_EQ(tutorial.CheckReadyForComplete(*world.handler), ready) << level;
    }
    TutorialWorld empty;
    // Without a level entity the base check says no, whereas the infinite-health tutorial can
    // still say yes on a level statistic without lost health.
    EXPECT_FALSE(tutorial.CheckReadyForComplete(*empty.handler));
}

TEST(InfinityHealthTutorialTest, ConfigureAndCompleteToggleTheFlagAndPayTheGiftWithAnInterface) {
    const InfinityHealthTutorialData tutorial(LevelDiapasone{1, 5});
    EXPECT_EQ(tutorial.TutorialName(), "Initial_Tutorial");
    // Only the presence of the interface is looked at; it is never called.
    alignas(std::max_align_t) unsigned char interfaceMarker[1] = {};
    // Both passes start from the same scores, 120 for the level and 500 for the session, so the
    // interface is the only difference between gift and no gift.
    for (const bool withInterface : {false, true}) {
        SCOPED_TRACE(withInterface);
        TutorialWorld world;
        GameEntity* level = world.makeLevel(4);
        StatisticEntity* levelStatistic = world.makeLevelStatistic(0, 120);
        StatisticEntity* session = world.makeSession(500);
        if (withInterface)
            level->AddGameUiController(reinterpret_cast<GameUIController*>(interfaceMarker));

        tutorial.ConfigureGameEntity(*level);
        EXPECT_TRUE(level->isInfinityHPTutorial());
        tutorial.Complete(*level, *world.handler);
        EXPECT_FALSE(level->isInfinityHPTutorial());
        // The gift is added in full to both statistics, not split between them. Without an
        // interface both stay as they were, while the flag is cleared all the same.
        const int gift = withInterface ? InfinityHealthTutorialData::kGiftGold : 0;
        EXPECT_EQ(levelStatistic->scoreAmount().Value, 120 + gift);
        EXPECT_EQ(session->scoreAmount().Value, 500 + gift);
    }
}

TEST(InfinityHealthTutorialTest, NoGiftWithoutALevelStatistic) {
    const InfinityHealthTutorialData tutorial(LevelDiapasone{1, 5});
    // An interface is present this time, so the missing level statistic is the only reason left
    // for withholding the gift.
    alignas(std::max_align_t) unsigned char interfaceMarker[1] = {};
    TutorialWorld world;
    GameEntity* level = world.makeLevel(4);
    level->AddGameUiController(reinterpret_cast<GameUIController*>(interfaceMarker));
    // Set by hand in place of ConfigureGameEntity, so that the check after Complete really sees
    // the flag being cleared.
    level->isInfinityHPTutorial(true);
    StatisticEntity* session = world.makeSession(500);
    tutorial.Complete(*level, *world.handler);
    EXPECT_FALSE(level->isInfinityHPTutorial());
    // The session gets nothing either: the gift goes to both statistics or to neither.
    EXPECT_EQ(session->scoreAmount().Value, 500);
}

TEST(TutorialLoaderTest, ShippedFileLoads) {
    const TutorialContainer container = loadTutorials(game::testing::shippedConfigDir());
    // ASSERT stops the test here if the list has another size, because front() on an empty list
    // would be undefined.
    ASSERT_EQ(container.Tutorials().size(), 1u);
    const auto& tutorial = *container.Tutorials().front();
    EXPECT_EQ(tutorial.TutorialName(), "Initial_Tutorial");
    // The cast on a pointer gives null for another type instead of throwing, so a wrong kind ends
    // as an ordinary test failure.
    EXPECT_NE(dynamic_cast<const InfinityHealthTutorialData*>(&tutorial), nullptr);
    // The shipped range has to take in level 1, or a new player would not be offered the tutorial
    // on the first level.
    EXPECT_TRUE(tutorial.LevelDiapasone().IsContains(1));
}

TEST(TutorialLoaderTest, ReadsRangesInFileOrder) {
    // A "_comment" key next to the list is accepted, although other unknown keys are refused, as
    // the error cases below show.
    const JsonDocument document = parseJsonDocument(
        R"({"_comment": "x",
            "tutorials": [{"kind": "infinityHealth", "levelDiapasone": {"minLevel": 2, "maxLevel": 7}}]})",
        "tutorials.json");
    const TutorialContainer container = readTutorials(document);
    ASSERT_EQ(container.Tutorials().size(), 1u);
    EXPECT_EQ(container.Tutorials()[0]->LevelDiapasone().minLevel, 2);
    EXPECT_EQ(container.Tutorials()[0]->LevelDiapasone().maxLevel, 7);
    // An empty list is valid and gives an empty container; it is not the same as a missing or
    // misspelled key.
    EXPECT_TRUE(readTutorials(parseJsonDocument(R"({"tutorials": []})", "tutorials.json")).Tutorials().empty());
}

TEST(TutorialLoaderTest, ErrorsNameFileAndPointer) {
    // A correct range to paste into the cases, so that each text has exactly one mistake and the
    // reported pointer can only refer to that one.
    const std::string range = R"("levelDiapasone": {"minLevel": 1, "maxLevel": 3})";
    // The pointer names the offending member, with list positions counted from 0. A missing range
    // has no member to name, so the entry itself, /tutorials/0, is reported. A minimum above the
    // maximum is blamed on maxLevel, and a repeated kind on the second entry, /tutorials/1/kind.
    const struct {
        std::string text;
        std::string pointer;
    } cases[] = {
        {R"({"tutorial": []})", "/tutorial"},
        {R"({"tutorials": {}})", "/tutorials"},
        {R"({"tutorials": [{"kind": "speedRun", )" + range + "}]}", "/tutorials/0/kind"},
        {R"({"tutorials": [{"kind": "infinityHealth"}]})", "/tutorials/0"},
        {R"({"tutorials": [{"kind": "infinityHealth", "levelDiapasone": {"minLevel": 0, "maxLevel": 3}}]})",
         "/tutorials/0/levelDiapasone/minLevel"},
        {R"({"tutorials": [{"kind": "infinityHealth", "levelDiapasone": {"minLevel": 4, "maxLevel": 3}}]})",
         "/tutorials/0/levelDiapasone/maxLevel"},
        {R"({"tutorials": [{"kind": "infinityHealth", "levelDiapasone": {"minLevel": 1, "maxLevel": 3.5}}]})",
         "/tutorials/0/levelDiapasone/maxLevel"},
        {R"({"tutorials": [{"kind": "infinityHealth", "level": 1, )" + range + "}]}", "/tutorials/0/level"},
        {R"({"tutorials": [{"kind": "infinityHealth", )" + range + R"(}, {"kind": "infinityHealth", )" + range + "}]}",
         "/tutorials/1/kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)readTutorials(parseJsonDocument(c.text, "tutorials.json"));
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& error) {
            // The name comes from the second argument of parseJsonDocument, so no file has to
            // exist for these cases.
            EXPECT_EQ(error.file(), "tutorials.json");
            EXPECT_EQ(error.pointer(), c.pointer);
        }
    }
}

TEST(TutorialLoaderTest, MissingFileIsAConfigError) {
    // A missing folder surfaces as the same ConfigError as a bad file, so a caller needs to handle
    // only one exception type for both.
    EXPECT_THROW((void)loadTutorials(std::filesystem::path("/nonexistent-config-dir")), ConfigError);
}

} // namespace
