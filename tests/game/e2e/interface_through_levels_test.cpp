// End-to-end: the in-level interface through whole levels. Whichever way the player came into a level (a fresh
// start, the next level, a restart, the free repair, a repair paid with an advertisement, gold paid to a pirate),
// the health, countdown and gold readouts stay up while the level is played, hints included; and one level
// attempt after another leaves nothing of its subscriptions behind.
#include "autopilot.h"
#include "level_helpers.h"
#include "saved_run.h"

#include "engine/rx/disposable.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/ui/health_controller.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace game;
using game_test::boatOf;
using game_test::levelNumber;
using game_test::showingPopup;
using game_test::tapWhenReady;

/// What of the readouts is missing while the level is played in front of the player (no popup, no hand),
/// or nothing.
std::string missingReadout(GameHost& host) {
    GameUIController* ui = host.gameUI();
    if (!ui || !ui->IsActive() || ui->Hand().ActiveInHierarchy() || host.popupLayer().popups().IsAnyPopupActive())
        return {};
    if (!ui->Health().visibleInHierarchy())
        return "health";
    if (!ui->Health().TimerText().visibleInHierarchy())
        return "countdown";
    if (!ui->Score().visibleInHierarchy())
        return "gold";
    return {};
}

/// A player who first sails into the animals the rule does not ask for, which costs health and brings the
/// tutorial's hints, and after a few knocks plays by the rules.
class KnockedAboutPlayer {
public:
    explicit KnockedAboutPlayer(GameHost& host) : m_host(host) {}

    std::optional<engine::Vector2> play() {
        if (ElementEntity* boat = boatOf(m_host); boat && boat->hasHealth()) {
            if (m_health && boat->health().Value < *m_health)
                ++m_knocks;
            m_health = boat->health().Value;
        }
        if (m_knocks < kKnocks)
            if (auto wrong = game_test::steerToNearest(m_host, [](ElementType, bool wanted) { return !wanted; }))
                return wrong;
        return game_test::steerToNearestTarget(m_host);
    }

private:
    static constexpr int kKnocks = 6; // the tutorial hints come at the 2nd and the 5th
    GameHost& m_host;
    std::optional<int> m_health;
    int m_knocks = 0;
};

enum class WayIn { FreshStart, NextLevel, Restart, FreeRepair, RepairAfterAd, PiratePayment };

struct WayInCase {
    const char* name;
    WayIn way;
    int startLevel;  // where the run starts
    int playedLevel; // the level watched after the way in
    bool hints;      // the played level gives the infinite-health tutorial's hints (with health to take knocks)
};

void PrintTo(const WayInCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadoutsThroughALevel : public ::testing::TestWithParam<WayInCase> {};

TEST_P(ReadoutsThroughALevel, StayUpUntilTheLevelEnds) {
    const WayInCase& c = GetParam();
    game_test::SavedRun run(std::string("readouts_") + c.name);
    run.endAdsAtOnce();
    run.withSaved([&](GameStatService& stats) {
        if (c.way == WayIn::Restart || c.way == WayIn::FreeRepair || c.way == WayIn::RepairAfterAd)
            stats.SetCurrentHP(2); // a few wrong animals break the boat
        if (c.way == WayIn::PiratePayment)
            stats.SetGoldAmount(100000); // enough to meet pirates and pay them
    });
    GameHost host(run.options(c.startLevel));
    KnockedAboutPlayer knocked(host);
    bool entered = c.way == WayIn::FreshStart;
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        if (host.popupLayer().popups().IsAnyPopupActive())
            return std::nullopt;
        if (entered)
            return knocked.play();
        switch (c.way) {
        case WayIn::NextLevel:
            return game_test::steerToNearestTarget(host);
        case WayIn::PiratePayment: // careful play by the rules brings pirates; the boat sails into them
            if (auto pirate = game_test::steerToNearest(
                    host, [](ElementType type, bool) { return type == ElementType::Cat_PIRATE; }))
                return pirate;
            return game::steerToTargetAvoidingOthers(host, 4.0f);
        default:
            return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
        }
    });
    host.start();

    // The way in, answered on the popup as a player would.
    bool answered = c.way == WayIn::FreshStart;
    const bool cameIn = game_test::playUntil(host, 60 * 240, [&] {
        if (auto* win = showingPopup<WinPopup>(host, PopupType::WIN_POPUP); win && c.way == WayIn::NextLevel)
            answered = answered || tapWhenReady(host, win->NextLevelButton());
        if (auto* lose = showingPopup<LosePopup>(host, PopupType::LOSE_POPUP); lose && !answered) {
            if (c.way == WayIn::Restart)
                answered = tapWhenReady(host, lose->ContinueButton());
            if (c.way == WayIn::FreeRepair)
                answered = tapWhenReady(host, lose->TutorialButton());
            if (c.way == WayIn::RepairAfterAd)
                answered = tapWhenReady(host, lose->RewardButton());
        }
        if (auto* pirate = showingPopup<PiratePopup>(host, PopupType::PIRATE_POPUP); pirate && !answered)
            answered = c.way == WayIn::PiratePayment && tapWhenReady(host, pirate->PayButton());
        GameEntity* level = host.levelEntity();
        return answered && level && !level->isLoseCondition() && levelNumber(host) == c.playedLevel &&
               !host.popupLayer().popups().IsAnyPopupActive();
    });
    ASSERT_TRUE(cameIn) << "the way into the level";
    entered = true;
    ASSERT_EQ(levelNumber(host), c.playedLevel);

    // The level played to its end: the readouts are there on every frame the player looks at the water.
    bool hintShown = false;
    int settled = 0;
    bool ended = false;
    for (int frame = 0; frame < 60 * 300 && !ended; ++frame) {
        host.runFrames(1);
        GameUIController& ui = *host.gameUI();
        hintShown =
            hintShown || (ui.Hand().ActiveInHierarchy() && ui.Rules().CaptionText() != RuleController::kDefaultCaption);
        const std::string missing = missingReadout(host);
        ASSERT_EQ(missing, "") << "frame " << frame << " of level " << c.playedLevel << ", caption \""
                               << ui.Rules().CaptionText() << "\"";
        // Once the menu has had time to come back, it is fully there.
        settled = ui.IsActive() && !ui.Hand().ActiveInHierarchy() ? settled + 1 : 0;
        if (settled > 30) {
            ASSERT_FLOAT_EQ(ui.UpperMenu().alpha(), 1.0f) << "frame " << frame;
        }
        GameEntity* level = host.levelEntity();
        ended = host.popupLayer().popups().IsAnyPopupActive() || levelNumber(host) != c.playedLevel ||
                (level && (level->isWinPrepared() || level->isLoseCondition()));
    }
    EXPECT_TRUE(ended) << "the level was played to its end";

    if (c.hints) {
        EXPECT_TRUE(hintShown) << "the knocks brought the tutorial's hint";
    }
    host.shutdown();
}

INSTANTIATE_TEST_SUITE_P(WaysIn, ReadoutsThroughALevel,
                         ::testing::Values(WayInCase{"FreshStart", WayIn::FreshStart, 3, 3, true},
                                           WayInCase{"NextLevel", WayIn::NextLevel, 2, 3, true},
                                           WayInCase{"Restart", WayIn::Restart, 3, 3, false},
                                           WayInCase{"FreeRepair", WayIn::FreeRepair, 3, 3, true},
                                           WayInCase{"RepairAfterAd", WayIn::RepairAfterAd, 7, 7, false},
                                           WayInCase{"PiratePayment", WayIn::PiratePayment, 9, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every attempt shows its start screen and waits for the hand: the waits of the attempts before it are gone.
TEST(LevelAttempts, LeaveNoSubscriptionsBehind) {
    game_test::SavedRun run("attempts_leave_nothing");
    run.withSaved([](GameStatService& stats) { stats.SetCurrentHP(1); }); // every wrong animal breaks the boat
    GameHost host(run.options(3));
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        if (host.popupLayer().popups().IsAnyPopupActive())
            return std::nullopt;
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    constexpr int kAttempts = 24;
    constexpr int kWarmUp = 4; // the first attempts make what lives for the whole scene
    std::vector<std::size_t> live;
    bool handWasUp = false;
    const bool played = game_test::playUntil(host, 60 * 60 * 10, [&] {
        if (auto* lose = showingPopup<LosePopup>(host, PopupType::LOSE_POPUP))
            tapWhenReady(host, lose->ContinueButton());
        const bool handUp = host.gameUI() && host.gameUI()->Hand().ActiveInHierarchy();
        if (handUp && !handWasUp)
            live.push_back(engine::rx::Disposable::liveCount()); // a start screen
        handWasUp = handUp;
        return live.size() == kAttempts;
    });
    ASSERT_TRUE(played) << live.size() << " attempts";
    EXPECT_LE(live.back(), live[kWarmUp]) << "from attempt " << kWarmUp + 1 << " to " << kAttempts;
    host.shutdown();
}

} // namespace
