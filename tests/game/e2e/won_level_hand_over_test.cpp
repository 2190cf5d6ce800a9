// End-to-end: a level won while play goes on (animals still on the water, some of them in the boat) hands the
// next level a boat that can finish its rules, whichever way the win popup is answered. The soak player plays
// level 10 and the level after it.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"

#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
                         ::testing::Values(HandOverCase{"rule_failed_on_open_seats", 31},
                                           HandOverCase{"rule_fulfilled_on_open_seats", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The animals in the boat's seats.
std::vector<std::int64_t> seatedAnimals(GameHost& host) {
    auto& elements = *host.contexts().element;
    std::vector<std::int64_t> seated;
    for (ElementEntity* slot : elements.getGroup(ElementMatcher::BoatSlot()))
        if (slot->hasControlledElementIndex() && GetEntityWithIndex(elements, slot->controlledElementIndex().Value))
            seated.push_back(slot->controlledElementIndex().Value);
    return seated;
}

/// One way on from the win popup: one of its offers, tapped a moment after the popup opened (the last catch of
/// the level still plays), or, without an offer, the continue button, pressed with Esc once it has faded in.
struct WinAnswerCase {
    const char* name;
    Button& (*offer)(WinPopup&);
    std::vector<std::uint32_t> seeds; // soak seeds whose player has animals in the boat when the popup opens
};

void PrintTo(const WinAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// A player's moment to choose, shorter than the catch animation.
constexpr int kMomentFrames = 30;

enum class HandOver { Done, NothingSeated, NotOffered };

// Every way on from the win popup hands the next level an empty boat, the animals in the boat leave with the
// level they were caught in (whether the water goes with them or stays), and that level can be played to its
// end. Tells when the run had no animal seated when the win popup opened, so there was nothing to hand over, or
// when the popup did not offer the answer.
HandOver handOverWithAnimalsInTheBoat(const WinAnswerCase& answer, std::uint32_t seed) {
    game_test::SavedRun run(std::string("hand_over_") + answer.name + "_" + std::to_string(seed));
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

    WinPopup* popup = nullptr;
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] {
        return (popup = game_test::showingPopup<WinPopup>(host, PopupType::WIN_POPUP)) != nullptr;
    }));
    atTheWinPopup = true;
    const std::vector<std::int64_t> seated = seatedAnimals(host);
    const HandOver skipped = !popup || seated.empty()                                     ? HandOver::NothingSeated
                             : answer.offer && !answer.offer(*popup).visibleInHierarchy() ? HandOver::NotOffered
                                                                                          : HandOver::Done;
    if (skipped != HandOver::Done) {
        host.shutdown();
        return skipped;
    }
    if (answer.offer) {
        host.runFrames(kMomentFrames);
        EXPECT_TRUE(
            game_test::playUntil(host, 60 * 10, [&] { return game_test::tapWhenReady(host, answer.offer(*popup)); }));
    } else {
        EXPECT_TRUE(game_test::playUntil(host, 60 * 10, [&] {
            host.scriptedPointers().injectKey(engine::input::Key::Escape, true);
            host.scriptedPointers().injectKey(engine::input::Key::Escape, false);
            return levelNumber(host) == kWonLevel + 1;
        }));
    }
    atTheWinPopup = false; // the player answers what follows, a rate-us request among them
    EXPECT_TRUE(game_test::playUntil(host, 60 * 10, [&] { return levelNumber(host) == kWonLevel + 1; }));
    host.runFrames(2); // the level is set up, and what leaves it is gone at the end of the frame
    const Seats seats = seatsOf(host);
    EXPECT_EQ(seats.held, 0);
    EXPECT_EQ(seats.waitingForNothing, 0);
    for (const std::int64_t animal : seated)
        EXPECT_EQ(GetEntityWithIndex(*host.contexts().element, animal), nullptr)
            << "an animal that was in the boat at the win is still in the game";

    const int ended = player.tally().levelsEnded();
    EXPECT_TRUE(game_test::playUntil(host, kFramesPerLevel, [&] { return player.tally().levelsEnded() > ended; }))
        << "level " << kWonLevel + 1 << " never ended";
    host.shutdown();
    return HandOver::Done;
}

class WonLevelHandOverByAnswer : public ::testing::TestWithParam<WinAnswerCase> {};

TEST_P(WonLevelHandOverByAnswer, AnimalsInTheBoatLeaveWithTheLevel) {
    HandOver outcome = HandOver::NothingSeated;
    for (std::uint32_t seed : GetParam().seeds) {
        SCOPED_TRACE(seed);
        if ((outcome = handOverWithAnimalsInTheBoat(GetParam(), seed)) == HandOver::Done)
            break;
    }
    EXPECT_EQ(outcome, HandOver::Done) << "no run had an animal in the boat at a win popup that offers the answer";
}

Button& healthOffer(WinPopup& popup) {
    return popup.RewardButton();
}
Button& goldOffer(WinPopup& popup) {
    return popup.GoldButton();
}

INSTANTIATE_TEST_SUITE_P(WinPopup, WonLevelHandOverByAnswer,
                         ::testing::Values(WinAnswerCase{"continue", nullptr, {44, 48, 96}},
                                           // The offers go on with the water as it is.
                                           WinAnswerCase{"health_offer", healthOffer, {76, 75}},
                                           WinAnswerCase{"gold_offer", goldOffer, {76, 75}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
