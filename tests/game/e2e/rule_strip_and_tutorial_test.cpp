// End-to-end through the real installers, systems and interface: the rule strip follows what the boat carries,
// and finishing the first-levels tutorial pays its gold gift.
#include "autopilot.h"

#include "game/core/configuration/game_configuration.h"
#include "game/core/elements/rule_ui_element_view.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/tutorial/infinity_health_tutorial_data.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/ui/rule_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace game;
using game_test::playUntil;

struct FreshRun {
    explicit FreshRun(const std::string& name)
        : dataDir(std::filesystem::temp_directory_path() / ("boat_rescue_strip_" + name)) {
        std::filesystem::remove_all(dataDir);
    }
    ~FreshRun() { std::filesystem::remove_all(dataDir); }
    HostOptions options(int level) const {
        HostOptions o;
        o.online = true; // the same run with or without a network on this machine
        o.seed = 3;
        o.level = level;
        o.dataDir = dataDir;
        return o;
    }
    std::filesystem::path dataDir;
};

const std::vector<RuleUiElementView*>& icons(GameHost& host) { return host.gameUI()->Rules().Icons(); }

int completedIcons(GameHost& host, ElementType* type = nullptr) {
    int n = 0;
    for (const RuleUiElementView* icon : icons(host))
        if (icon->IsCompleted()) {
            ++n;
            if (type) *type = icon->ElementType();
        }
    return n;
}

ElementEntity* boat(GameHost& host) {
    return host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
}

/// Types of the elements that sit in the boat's slots right now.
std::vector<ElementType> seated(GameHost& host) {
    std::vector<ElementType> types;
    auto& elements = *host.contexts().element;
    for (ElementEntity* slot : elements.getGroup(ElementMatcher::AllOf(
             {ElementMatcher::BoatSlot(), ElementMatcher::SlotInProcessing(), ElementMatcher::ControlledElementIndex()})))
        if (ElementEntity* e = GetEntityWithIndex(elements, slot->controlledElementIndex().Value); e && e->hasElementType())
            types.push_back(e->elementType().Value);
    return types;
}

// Level 2 asks for two cats first: one cat seated ticks exactly one of the two cat icons.
TEST(RuleStrip, SeatingAnAnimalTicksItsIconAndAWrongOneStartsTheStripOver) {
    FreshRun run("tick");
    GameHost host(run.options(2));
    bool wrongPhase = false;
    host.setInputScript([&](long long) {
        return game_test::steerToNearest(host, [&](ElementType type, bool wanted) {
            return wrongPhase ? type != ElementType::Cat : wanted;
        });
    });
    host.start();
    ASSERT_TRUE(playUntil(host, 60 * 60, [&] { return !seated(host).empty(); })) << "an animal was seated";
    host.runFrames(1); // the strip follows after the frame's systems
    ASSERT_EQ(icons(host).size(), 2u);
    ElementType ticked = ElementType::None;
    EXPECT_EQ(completedIcons(host, &ticked), 1);
    EXPECT_EQ(ticked, seated(host).front());

    // Now the careless player brings a dog: the rule fails and every icon is open again.
    wrongPhase = true;
    ASSERT_TRUE(playUntil(host, 60 * 60, [&] {
        ElementEntity* b = boat(host);
        return b && b->isNegativeRule() && b->hasScoreReload();
    })) << "a wrong animal failed the rule";
    host.runFrames(1);
    ASSERT_EQ(icons(host).size(), 2u) << "the same rule stays";
    EXPECT_EQ(completedIcons(host), 0);
    host.shutdown();
}

struct TutorialRun {
    int levelScore = 0;
    int sessionScore = 0;
    bool tutorialSaved = false;
};

/// The shipped game with a calm level 4 (the first level at which the tutorial can complete): only cats, one cat
/// rule, so a rule-abiding player loses no health.
std::shared_ptr<const GameConfiguration> calmLevelFour() {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    const auto& first = config->levels.at(0);
    auto level = std::make_shared<LevelConfiguration>(*config->levels.at(3));
    level->levelElements = {first->levelElements.at(0)};
    level->gameRules = first->gameRules;
    config->levels.at(3) = level;
    return config;
}

/// Plays level 4 by the rules until it is won.
TutorialRun winLevelFour(const FreshRun& run, bool tutorialAlreadyDone) {
    TutorialRun result;
    {
        HostOptions options = run.options(4);
        options.configuration = calmLevelFour();
        GameHost host(options);
        auto stats = host.projectContainer().resolve<GameStatService>();
        if (tutorialAlreadyDone) stats->CompleteTutorial(InfinityHealthTutorialData::kName);
        host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
        host.start();
        const bool won = playUntil(host, 60 * 120, [&] {
            GameEntity* level = host.levelEntity();
            return level && level->isWinCondition();
        });
        EXPECT_TRUE(won);
        host.runFrames(2); // the tutorial systems answer the win in the next frame
        auto& statistic = *host.contexts().statistic;
        StatisticEntity* level = statistic.getGroup(StatisticMatcher::AllOf(
                                                        {StatisticMatcher::LevelStatistic(), StatisticMatcher::LosedHP()}))
                                     .getSingleEntity();
        StatisticEntity* session = statistic.getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
        EXPECT_TRUE(level && session);
        if (level && session) {
            EXPECT_EQ(level->losedHP().Value, 0) << "the tutorial completes only without lost health";
            result.levelScore = level->scoreAmount().Value;
            result.sessionScore = session->scoreAmount().Value;
        }
        result.tutorialSaved = stats->IsTutorialCompleted(InfinityHealthTutorialData::kName);
        host.shutdown();
    }
    std::filesystem::remove_all(run.dataDir);
    return result;
}

// The same seed and input with and without the tutorial running: the only difference is the gift.
TEST(TutorialGift, FinishingTheTutorialPaysItsGoldToTheLevelAndTheSession) {
    FreshRun run("gift");
    const TutorialRun without = winLevelFour(run, true);
    const TutorialRun with = winLevelFour(run, false);
    EXPECT_TRUE(with.tutorialSaved);
    EXPECT_GT(without.levelScore, 0);
    EXPECT_EQ(with.levelScore, without.levelScore + InfinityHealthTutorialData::kGiftGold);
    EXPECT_EQ(with.sessionScore, without.sessionScore + InfinityHealthTutorialData::kGiftGold);
}

} // namespace
