// End-to-end: what a level's set-up does to the boat when the next level or a restart begins in the same scene.
// The boat is not rebuilt: it keeps its place, its heading and its seats, stops steering until the player
// touches the screen again, and takes the new level's sizes and its own speed and reach.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"

#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/win_popup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace game;
using game_test::boatOf;
using game_test::levelNumber;
using game_test::showingPopup;
using game_test::tapWhenReady;

struct SetUpCase {
    const char* name;
    bool restart;  // else the win's next level
    int level;     // the level played first
    int nextLevel; // the level set up after it
};

void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.name;
}

class BoatAtLevelSetUp : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(BoatAtLevelSetUp, KeepsItsPlaceAndTakesTheNewLevelsSizes) {
    const SetUpCase& c = GetParam();
    game_test::SavedRun run(std::string("boat_set_up_") + c.name);
    if (c.restart)
        run.withSaved([](GameStatService& stats) { stats.SetCurrentHP(2); });
    GameHost host(run.options(c.level));
    bool playing = true;
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        if (!playing)
            return std::nullopt;
        if (c.restart)
            return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
        return game_test::steerToNearestTarget(host);
    });
    host.start();
    const PopupType ending = c.restart ? PopupType::LOSE_POPUP : PopupType::WIN_POPUP;
    ASSERT_TRUE(game_test::playUntil(
        host, 60 * 240, [&] { return host.popupLayer().popups().GetShowedPopupByType(ending) != nullptr; }))
        << "level " << c.level << " ended";
    playing = false;
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(boat->hasRotationAngle());
    const engine::Vector3 place = boat->position().Value;
    ASSERT_GT(engine::Vector3::distance(
                  place, host.sceneContainer()->resolve<ElementHolder>()->PlayerPosition().worldPosition()),
              0.5f)
        << "the boat sailed away from where the first level put it";
    const float heading = boat->rotationAngle().Value;
    const std::size_t seats = host.contexts().element->getGroup(ElementMatcher::BoatSlot()).count();

    ASSERT_TRUE(game_test::playUntil(host, 60 * 10,
                                     [&] {
                                         if (auto* win = showingPopup<WinPopup>(host, PopupType::WIN_POPUP))
                                             tapWhenReady(host, win->NextLevelButton());
                                         if (auto* lose = showingPopup<LosePopup>(host, PopupType::LOSE_POPUP))
                                             tapWhenReady(host, lose->ContinueButton());
                                         return levelNumber(host) == c.nextLevel &&
                                                !host.levelEntity()->isLoseCondition() &&
                                                !host.levelEntity()->isWaitingBeforeUserInput();
                                     }))
        << "level " << c.nextLevel << " was set up";
    ASSERT_EQ(boatOf(host), boat) << "the same boat";
    EXPECT_LT(engine::Vector3::distance(boat->position().Value, place), 1e-3f) << "where it was";
    EXPECT_FLOAT_EQ(boat->rotationAngle().Value, heading) << "facing where it faced";
    EXPECT_EQ(boat->movementDirection().Value, (engine::Vector2{0.0f, 0.0f})) << "no longer steered";
    EXPECT_EQ(host.contexts().element->getGroup(ElementMatcher::BoatSlot()).count(), seats) << "the same seats";

    const BoatConfiguration& configuration = *host.projectContainer().resolve<BoatConfiguration>();
    const float elementSize = host.levelEntity()->levelConfiguration().Value->levelElementSize;
    EXPECT_FLOAT_EQ(boat->floatSize().Value, elementSize * configuration.size) << "the new level's size";
    EXPECT_FLOAT_EQ(boat->velocity().Value, configuration.velocity);
    EXPECT_FLOAT_EQ(boat->collisionRadius().Value, configuration.size);
    EXPECT_FLOAT_EQ(boat->radiusCollector().Value, configuration.size);
    EXPECT_FLOAT_EQ(boat->radiusPuller().Value, configuration.pullRadius);
    EXPECT_FLOAT_EQ(boat->strengthPuller().Value, configuration.pullStrength);
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(WaysIn, BoatAtLevelSetUp,
                         ::testing::Values(SetUpCase{"NextLevel", false, 1, 2}, SetUpCase{"Restart", true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
