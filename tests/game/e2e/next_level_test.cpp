// End-to-end from one level into the next inside the same scene: the boat stays where it was, no animal spawns
// next to it, and in the first levels a broken boat is repaired for free.
#include "presented_run.h"

#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/popups/lose_popup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace game;
using game_test::PresentedRun;

// Plays across a level change and a repair without building a new host, so the boat and the level
// are looked at in the same running scene before and after. The first test wins level 1, goes on
// with Esc, then lets go of the joystick and checks the spawn point of each newly seen animal
// against the boat. The second breaks the boat on purpose in level 2 and takes the repair offered
// in the lose popup.
ElementEntity* boatOf(GameHost& host) {
    return host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
}

TEST(NextLevel, TheBoatStaysWhereItWasAndNoAnimalSpawnsNextToIt) {
    PresentedRun run("next_level", 1);
    GameHost& host = *run.host;
    // The script captures this by reference, so clearing it later releases the joystick without
    // setting a new script.
    bool playing = true; // level 1 by the rules; level 2 is left alone
    host.setInputScript([&](long long) {
        return playing ? game_test::steerToNearestTarget(host) : std::optional<engine::Vector2>{};
    });
    host.start();
    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::WIN_POPUP); })) << "level 1 is won";
    playing = false;
    ElementEntity* boat = boatOf(host);
    ASSERT_NE(boat, nullptr);
    const engine::Vector3 endOfLevelOne = boat->position().Value;
    // Esc presses the next-level button once it has faded in.
    ASSERT_TRUE(run.playUntil(60 * 5, [&] {
        // The button does not react until it is up, so the key is pressed again at each check.
        // Pressing ends as soon as level 2 is in place, because Esc during play opens the pause
        // popup.
        run.press(engine::input::Key::Escape);
        return host.levelEntity()->levelConfiguration().Value->level == 2;
    }));
    host.runFrames(2); // the level is set up
    EXPECT_LT(engine::Vector3::distance(boat->position().Value, endOfLevelOne), 0.01f)
        << "level set-up refreshes the boat's sizes and speed, not its place";
    EXPECT_TRUE(host.levelEntity()->isInfinityHPTutorial()) << "level 2 is still in the first-levels tutorial";
    EXPECT_TRUE(host.gameUI()->BoostersMenu().visibleInHierarchy())
        << "boosters are on sale again before the level's first move";

    const float blocker = host.projectContainer().resolve<GameConfigurationService>()->BoatSpawnerBlocker();
    auto& elements = *host.contexts().element;
    std::set<std::int64_t> seen;
    int spawned = 0;
    for (int f = 0; f < 60 * 10; ++f) {
        // Taken before the frame, since the boat may move in the same frame that brings an animal.
        const engine::Vector3 boatBefore = boat->position().Value;
        host.runFrames(1);
        for (ElementEntity* e : elements.getGroup(ElementMatcher::AllOf(
                 {ElementMatcher::ElementType(), ElementMatcher::SpawnerIndex(), ElementMatcher::Index()}))) {
            // The group also holds animals from earlier frames. An animal is checked only when its
            // index is first seen: index 12 appearing in frame 5 is measured there and skipped
            // from frame 6 on, when the boat or the animal may have moved.
            if (!seen.insert(e->index().Value).second) continue;
            ++spawned;
            // The distance is taken from the spawner's point and not from the animal, which may
            // have left it already.
            ElementEntity* spawner = GetEntityWithIndex(elements, e->spawnerIndex().Value);
            ASSERT_NE(spawner, nullptr);
            EXPECT_GE(engine::Vector3::distance(spawner->spawnPoint().Value, boatBefore), blocker)
                << toString(e->elementType().Value) << " spawned next to the boat";
        }
    }
    // Without a single spawn the loop would pass having checked nothing.
    EXPECT_GT(spawned, 0);
}

TEST(NextLevel, ABoatBrokenInATutorialLevelIsRepairedForFree) {
    PresentedRun run("tutorial_repair", 2, GameHost::kViewportWidth, GameHost::kViewportHeight, 5);
    GameHost& host = *run.host;
    // Low health set before the start lets a few wrong deliveries break the boat within the time
    // limit.
    host.projectContainer().resolve<GameStatService>()->SetCurrentHP(2);
    host.setInputScript([&host](long long) {
        // Picks only animals the current rule does not ask for.
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::LOSE_POPUP); })) << "the boat broke";
    auto* popup = dynamic_cast<LosePopup*>(host.popupLayer().popups().GetShowedPopupByType(PopupType::LOSE_POPUP));
    ASSERT_NE(popup, nullptr);
    // Gives the popup time to come in, so that the button is in its place when its centre is
    // tapped.
    run.play(30);
    EXPECT_TRUE(popup->TutorialMode().visibleInHierarchy()) << "the tutorial's free repair is offered";
    run.tap(popup->TutorialButton().rect().center());
    run.play(30); // the popup hides
    EXPECT_FALSE(run.showing(PopupType::LOSE_POPUP));
    // The run began with 2 health, so reaching the configured maximum shows a full repair and not
    // a return to the starting value.
    const int maxHealth = host.projectContainer().resolve<BoatConfiguration>()->maxHealth;
    EXPECT_EQ(boatOf(host)->health().Value, maxHealth);
    EXPECT_FALSE(host.levelEntity()->isLoseCondition()) << "level 2 starts again";
    EXPECT_EQ(host.levelEntity()->levelConfiguration().Value->level, 2);
}

} // namespace
