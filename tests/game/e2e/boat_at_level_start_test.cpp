// End-to-end: what a level's set-up does to the boat when the next level or a restart begins in the same scene.
// The boat is not rebuilt: it keeps its place, its heading and its seats, stops steering until the player
// touches the screen again, and takes the new level's sizes and its own speed and reach. Only a boat that the
// walls of a smaller map leave outside is moved: just inside them, at the nearest place.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"

#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_element_configuration.h"
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/win_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using namespace game;
using game_test::boatOf;
using game_test::levelNumber;
using game_test::showingPopup;
using game_test::tapWhenReady;

// One way into the next set-up. `name` is also part of the save's name, so two rows must not share
// it. With `restart` the level is lost and played again, so `level` and `nextLevel` are equal.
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

// Plays the first level to its end, notes the boat's place, heading and seats, goes on through the
// popup's own button, then compares the same entity with the notes and with the new level's
// configuration.
TEST_P(BoatAtLevelSetUp, KeepsItsPlaceAndTakesTheNewLevelsSizes) {
    const SetUpCase& c = GetParam();
    game_test::SavedRun run(std::string("boat_set_up_") + c.name);
    // Written to the save before the host is built, so the level to be lost starts with 2 HP.
    if (c.restart)
        run.withSaved([](GameStatService& stats) { stats.SetCurrentHP(2); });
    GameHost host(run.options(c.level));
    // The script holds this by reference, so clearing it later lets go of the stick without
    // replacing the script.
    bool playing = true;
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        if (!playing)
            return std::nullopt;
        // The predicate is turned round: the boat seeks the nearest element that is not wanted,
        // which loses the level. The other case steers to the targets and wins.
        if (c.restart)
            return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
        return game_test::steerToNearestTarget(host);
    });
    host.start();
    const PopupType ending = c.restart ? PopupType::LOSE_POPUP : PopupType::WIN_POPUP;
    // At most 14400 frames, four minutes at 60 frames a second.
    ASSERT_TRUE(game_test::playUntil(
        host, 60 * 240, [&] { return host.popupLayer().popups().GetShowedPopupByType(ending) != nullptr; }))
        << "level " << c.level << " ended";
    // Let go before the place is noted. A boat still steered would move between the note and the
    // comparison, and its direction would not be zero after the set-up.
    playing = false;
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(boat->hasRotationAngle());
    const engine::Vector3 place = boat->position().Value;
    // Without this distance the later check would prove nothing: a boat put back at the level's
    // player position would look the same as one left where it was.
    ASSERT_GT(engine::Vector3::distance(
                  place, host.sceneContainer()->resolve<ElementHolder>()->PlayerPosition().worldPosition()),
              0.5f)
        << "the boat sailed away from where the first level put it";
    const float heading = boat->rotationAngle().Value;
    // Counts the slots of the whole element context, so a second set of seats made by the set-up
    // would show as a higher number.
    const std::size_t seats = host.contexts().element->getGroup(ElementMatcher::BoatSlot()).count();

    ASSERT_TRUE(game_test::playUntil(host, 60 * 10,
                                     [&] {
                                         if (auto* win = showingPopup<WinPopup>(host, PopupType::WIN_POPUP))
                                             tapWhenReady(host, win->NextLevelButton());
                                         if (auto* lose = showingPopup<LosePopup>(host, PopupType::LOSE_POPUP))
                                             tapWhenReady(host, lose->ContinueButton());
                                         // For the restart the level number is 3 before and after,
                                         // so it cannot show that the set-up has happened. The
                                         // lose flag must be gone as well, and the wait before
                                         // user input must be over.
                                         return levelNumber(host) == c.nextLevel &&
                                                !host.levelEntity()->isLoseCondition() &&
                                                !host.levelEntity()->isWaitingBeforeUserInput();
                                     }))
        << "level " << c.nextLevel << " was set up";
    // Compares addresses, and must come before the old pointer is read again below: had the boat
    // been rebuilt, that pointer would no longer stand for it.
    ASSERT_EQ(boatOf(host), boat) << "the same boat";
    EXPECT_LT(engine::Vector3::distance(boat->position().Value, place), 1e-3f) << "where it was";
    EXPECT_FLOAT_EQ(boat->rotationAngle().Value, heading) << "facing where it faced";
    EXPECT_EQ(boat->movementDirection().Value, (engine::Vector2{0.0f, 0.0f})) << "no longer steered";
    EXPECT_EQ(host.contexts().element->getGroup(ElementMatcher::BoatSlot()).count(), seats) << "the same seats";

    const BoatConfiguration& configuration = *host.projectContainer().resolve<BoatConfiguration>();
    // Only the float size is multiplied by the level's element size. The radii, the velocity and
    // the pull strength are expected to be the plain configuration values, whatever the level.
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

struct MapCase {
    const char* name;
    float wonMapScale;  // the level the boat is sailed into a corner of and wins
    float nextMapScale; // the level after it
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// Counted from 1, while the list of levels is indexed from 0: level 20 is at index 19 and level 21
// at index 20.
constexpr int kWonLevel = 20;

/// The shipped game with level 20 at the case's map scale, holding one cat by its top right corner (a cat rule
/// and the clear goal: one delivery wins it), and level 21 at the next map scale.
std::shared_ptr<const GameConfiguration> cornerLevels(const MapCase& c) {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    const auto& first = config->levels.at(0);
    // The list holds pointers, so a level is cloned before it is changed. The clone still shares
    // its elements with the source, which is why the cat is cloned separately before its amount is
    // set.
    auto won = std::make_shared<LevelConfiguration>(*config->levels.at(kWonLevel - 1));
    auto cat = std::make_shared<LevelElementConfiguration>(*first->levelElements.at(0));
    cat->amount = 1;
    won->levelElements = {cat};
    won->gameRules = first->gameRules;
    won->mapScale = c.wonMapScale;
    auto spawner = std::make_shared<SpawnerConfiguration>();
    spawner->spawnerConfigurationSO = config->spawnerConfigurations.at(0);
    const ElementHolderSettings water;
    // Measured from the default bounds at the case's scale, 2.5 units in from the right and top
    // edges, so the cat stays equally near the corner at every scale.
    spawner->overrideSpawnPosition =
        engine::Vector3{water.rightX * c.wonMapScale - 2.5f, 0.0f, water.topZ * c.wonMapScale - 2.5f};
    won->spawners = {spawner};
    auto next = std::make_shared<LevelConfiguration>(*config->levels.at(kWonLevel));
    next->mapScale = c.nextMapScale;
    config->levels.at(kWonLevel - 1) = won;
    config->levels.at(kWonLevel) = next;
    return config;
}

/// The water the boat's centre may take without touching a wall: the walls' inner faces moved in by its radius.
struct Water {
    float minX, maxX, minZ, maxZ;
};

// Each wall limits the side its normal points away from. A wall at x = -10 with normal x = 1, half
// width 0.5 and a radius of 1 gives minX = -10 + 0.5 + 1 = -8.5. Where several walls face the same
// way, the tightest limit wins.
Water waterInsideTheWalls(GameHost& host, float radius) {
    // Starts practically unbounded, so a side without a wall sets no limit.
    Water w{-1e30f, 1e30f, -1e30f, 1e30f};
    for (ElementEntity* wall : host.contexts().element->getGroup(ElementMatcher::Wall())) {
        const engine::Vector3 c = wall->position().Value;
        // The wall's size is flat: its x runs along the world's x, its y along the world's z.
        const engine::Vector2 half = wall->size().Value * 0.5f;
        const engine::Vector3 n = wall->normal().Value;
        if (n.x > 0.5f)
            w.minX = std::max(w.minX, c.x + half.x + radius);
        if (n.x < -0.5f)
            w.maxX = std::min(w.maxX, c.x - half.x - radius);
        if (n.z > 0.5f)
            w.minZ = std::max(w.minZ, c.z + half.y + radius);
        if (n.z < -0.5f)
            w.maxZ = std::min(w.maxZ, c.z - half.y - radius);
    }
    return w;
}

class BoatAtANewMap : public ::testing::TestWithParam<MapCase> {};

// Wins level 20 in the corner, notes where the boat stands, goes on to level 21 and works out the
// expected place from the new walls themselves, so the test needs no coordinates of its own.
TEST_P(BoatAtANewMap, StaysWhereItWasInsideTheNewWallsElseComesJustInside) {
    const MapCase& c = GetParam();
    game_test::SavedRun run(std::string("boat_new_map_") + c.name);
    run.withSaved([](GameStatService& stats) { stats.SetCompletedLevel(kWonLevel - 1); });
    HostOptions options = run.options(kWonLevel);
    options.configuration = cornerLevels(c);
    GameHost host(options);
    // By the rules to the cat, then, while the win plays out, full stick into the top right corner.
    const ElementHolderSettings bounds;
    const engine::Vector2 topRight{bounds.rightX * c.wonMapScale, bounds.topZ * c.wonMapScale};
    bool atTheWinPopup = false;
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        if (atTheWinPopup)
            return std::nullopt;
        ElementEntity* boat = boatOf(host);
        // The win flag is set before the popup shows. In between the script steers for the corner,
        // and once `atTheWinPopup` is set it steers no more.
        if (boat && host.levelEntity() && host.levelEntity()->isWinCondition())
            return (topRight - boat->position().Value.xz()).normalized();
        return game_test::steerToNearestTarget(host);
    });
    host.start();
    ASSERT_TRUE(
        game_test::playUntil(host, 60 * 120, [&] { return showingPopup<WinPopup>(host, PopupType::WIN_POPUP); }))
        << "level " << kWonLevel << " is won";
    atTheWinPopup = true;
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);
    const float radius = boat->collisionRadius().Value;
    const engine::Vector3 corner = boat->position().Value;
    const Water wonWater = waterInsideTheWalls(host, radius);
    // Within 0.1 of both limits, or the case would not test the corner: a boat nearer the middle
    // could fit inside the smaller map too and never need moving.
    ASSERT_GT(corner.x, wonWater.maxX - 0.1f) << "the boat is in the corner: " << corner;
    ASSERT_GT(corner.z, wonWater.maxZ - 0.1f) << "the boat is in the corner: " << corner;

    ASSERT_TRUE(game_test::playUntil(host, 60 * 10,
                                     [&] {
                                         if (auto* win = showingPopup<WinPopup>(host, PopupType::WIN_POPUP))
                                             tapWhenReady(host, win->NextLevelButton());
                                         return levelNumber(host) == kWonLevel + 1 && game::handWaitsForATouch(host);
                                     }))
        << "the start screen of level " << kWonLevel + 1;
    ASSERT_EQ(boatOf(host), boat);
    const Water water = waterInsideTheWalls(host, radius);
    // Clamping each axis by itself gives the nearest point of a rectangle. With maxX = 8, a boat
    // at x = 9.6 is expected at 8 and one at x = 7 stays at 7. The height is left alone.
    const engine::Vector3 expected{std::clamp(corner.x, water.minX, water.maxX), corner.y,
                                   std::clamp(corner.z, water.minZ, water.maxZ)};
    const engine::Vector3 at = boat->position().Value;
    EXPECT_LT(engine::Vector3::distance(at, expected), 1e-3f)
        << "at " << at << " for " << expected << ", inside x " << water.minX << ".." << water.maxX << ", z "
        << water.minZ << ".." << water.maxZ;
    host.shutdown();
}

// The first two maps shrink, the last two grow or keep their scale, so both outcomes are covered.
INSTANTIATE_TEST_SUITE_P(Maps, BoatAtANewMap,
                         ::testing::Values(MapCase{"SmallerAsAfterLevelFourteen", 1.2f, 1.0f},
                                           MapCase{"FarSmaller", 2.0f, 0.8f}, MapCase{"Larger", 1.0f, 1.2f},
                                           MapCase{"Same", 1.1f, 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
