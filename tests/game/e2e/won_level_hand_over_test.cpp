// End-to-end: a level won while play goes on (animals still on the water, some of them in the boat) hands the
// next level a boat that can finish its rules. The soak player plays level 10 and the level after it.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"

#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;
using game_test::levelNumber;

constexpr int kWonLevel = 10;
// Far more than either level takes with the soak player; a boat that can no longer finish a rule never ends it.
constexpr int kFramesPerLevel = 60 * 60 * 3;

/// Seats that still hold an animal, and those whose animal is gone.
struct Seats {
    int held = 0;
    int waitingForNothing = 0;
};

Seats seatsOf(GameHost& host) {
    Seats seats;
    auto& elements = *host.contexts().element;
    for (ElementEntity* slot : elements.getGroup(ElementMatcher::BoatSlot())) {
        if (!slot->hasControlledElementIndex()) continue;
        if (GetEntityWithIndex(elements, slot->controlledElementIndex().Value))
            ++seats.held;
        else
            ++seats.waitingForNothing;
    }
    return seats;
}

struct HandOverCase {
    const char* name;
    std::uint32_t seed;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class WonLevelHandOver : public ::testing::TestWithParam<HandOverCase> {};

// The soak player's own run: after the win it decides a rule on the seats the boat still has open.
TEST_P(WonLevelHandOver, TheLevelAfterTheWinEndsToo) {
    game_test::SavedRun run(std::string("hand_over_") + GetParam().name);
    run.endAdsAtOnce();
    HostOptions options = run.options(kWonLevel);
    options.seed = GetParam().seed;
    GameHost host(options);
    ScriptedPlayer player(host, GetParam().seed);
    player.attach();
    host.start();

    ASSERT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() == 1; }));
    ASSERT_EQ(player.tally().wins, 1);
    ASSERT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return levelNumber(host) == kWonLevel + 1; }));
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() == 2; }))
        << "level " << kWonLevel + 1 << " never ended";
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(SoakSeeds, WonLevelHandOver,
                         ::testing::Values(HandOverCase{"rule_failed_on_open_seats", 80},
                                           HandOverCase{"rule_fulfilled_on_open_seats", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The win popup's continue button clears the water, the animals in the boat with it: their seats are free in the
// next level, and that level can be played to its end. Returns false when the run had no animal seated when the
// win popup opened, so there was nothing to hand over.
bool continueWithAnimalsInTheBoat(std::uint32_t seed) {
    game_test::SavedRun run("hand_over_continue");
    run.endAdsAtOnce();
    HostOptions options = run.options(kWonLevel);
    options.seed = seed;
    GameHost host(options);
    ScriptedPlayer player(host, seed);
    bool atTheWinPopup = false; // the test answers the win popup itself
    host.setInputScript([&](long long frame) -> std::optional<engine::Vector2> {
        return atTheWinPopup ? std::nullopt : player.play(frame);
    });
    host.start();

    const PopupsController& popups = host.popupLayer().popups();
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel,
                                     [&] { return popups.GetShowedPopupByType(PopupType::WIN_POPUP) != nullptr; }));
    atTheWinPopup = true;
    if (seatsOf(host).held == 0) {
        host.shutdown();
        return false;
    }
    // Esc presses the continue button once it has faded in.
    EXPECT_TRUE(game_test::playUntil(host, 60 * 10, [&] {
        host.scriptedPointers().injectKey(engine::input::Key::Escape, true);
        host.scriptedPointers().injectKey(engine::input::Key::Escape, false);
        return levelNumber(host) == kWonLevel + 1;
    }));
    atTheWinPopup = false;
    host.runFrames(2); // the water is cleared at the end of the frame
    const Seats seats = seatsOf(host);
    EXPECT_EQ(seats.held, 0);
    EXPECT_EQ(seats.waitingForNothing, 0);

    const int ended = player.tally().levelsEnded();
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() > ended; }))
        << "level " << kWonLevel + 1 << " never ended";
    host.shutdown();
    return true;
}

TEST(WonLevelHandOverByContinue, AnimalsInTheBoatLeaveWithTheLevel) {
    // Soak seeds whose player has an animal in the boat when the win popup opens.
    bool handedOver = false;
    for (std::uint32_t seed : {44u, 48u, 96u}) {
        SCOPED_TRACE(seed);
        if ((handedOver = continueWithAnimalsInTheBoat(seed))) break;
    }
    EXPECT_TRUE(handedOver) << "no run had an animal in the boat at the win popup";
}

} // namespace
