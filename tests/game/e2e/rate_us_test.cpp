// End-to-end rate-us: saved progress at level 14, then the shipped levels 15 on are played with the scripted
// joystick and every popup is answered with a tap on its button. The fifth win of the run opens the rate-us prompt
// over the win popup; the player's answer is saved and the game goes on into the next level. The milestones of
// levels 15 and 20 reach the event files.
#include "autopilot.h"
#include "event_files.h"
#include "log_capture.h"
#include "saved_run.h"

#include "game/core/game/game_stat_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/tap_to_continue_button.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game;
using game_test::eventsNamed;
using game_test::readEventFile;
using game_test::SavedRun;

int levelNumber(GameHost& host) {
    GameEntity* level = host.levelEntity();
    return level ? level->levelConfiguration().Value->level : 0;
}

template <class Popup> Popup* shown(GameHost& host, PopupType type) {
    return dynamic_cast<Popup*>(host.popupLayer().popups().GetShowedPopupByType(type));
}

/// A tap on `button` through the host's touch input, once the button is on screen and takes taps.
bool tap(GameHost& host, Button& button) {
    if (!button.visibleInHierarchy() || !button.blocksPointer())
        return false;
    host.popupLayer().canvas().updateLayout();
    host.tapScreen(button.rect().center());
    return true;
}

enum class Answer { Decline, Accept };

/// What one run saw: the completed level each time the prompt opened, and the level played after the answer.
struct RateUsRun {
    std::vector<int> promptsAfter;
    int levelAfterAnswer = 0;
};

/// Plays from the saved progress until the level after the prompt's answer has been won too (or the budget runs
/// out): the rules are followed on the water, a won level goes on with its next-level button, a lost one is
/// restored with the lose popup's offer.
RateUsRun playUntilPastThePrompt(GameHost& host, Answer answer, int frames) {
    RateUsRun run;
    bool answered = false;
    bool promptBefore = false;
    auto& stats = *host.projectContainer().resolve<GameStatService>();
    for (int frame = 0; frame < frames; ++frame) {
        host.runFrames(1);
        if (answered && run.levelAfterAnswer == 0 && !host.popupLayer().popups().IsAnyPopupActive())
            run.levelAfterAnswer = levelNumber(host);
        auto* rate = shown<RateUsPopup>(host, PopupType::RATE_US);
        if (rate && !promptBefore)
            run.promptsAfter.push_back(stats.CompletedLevel());
        promptBefore = rate != nullptr;
        if (rate) {
            Button& button = answer == Answer::Accept ? rate->RateButton() : rate->NoThanksButton();
            answered = answered || tap(host, button);
            continue;
        }
        if (auto* win = shown<WinPopup>(host, PopupType::WIN_POPUP)) {
            if (answered && run.levelAfterAnswer != 0)
                return run; // the level after the answer is won as well
            if (win->NextLevelButton().Interactable())
                tap(host, win->NextLevelButton().InnerButton());
            continue;
        }
        if (auto* lose = shown<LosePopup>(host, PopupType::LOSE_POPUP)) {
            // The boat is repaired by the offer's advertisement, else with gold, before the level starts again.
            if (!tap(host, lose->RewardButton()) && !tap(host, lose->GoldHpRestoreButton()) &&
                lose->ContinueButton().Interactable())
                tap(host, lose->ContinueButton().InnerButton());
            continue;
        }
    }
    return run;
}

class RateUsRunTest : public ::testing::Test {
protected:
    RateUsRunTest() {
        run.endAdsAtOnce(); // a lost level is restored by the offer's advertisement without waiting for it
        run.withSaved([](GameStatService& stats) { stats.SetCompletedLevel(14); });
    }

    /// A run of the shipped levels from the saved progress, played by the rules.
    GameHost& start() {
        host = std::make_unique<GameHost>(run.options());
        host->setInputScript(
            [this](long long) -> std::optional<engine::Vector2> { return steerToTargetAvoidingOthers(*host, 3.0f); });
        host->start();
        return *host;
    }

    SavedRun run{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    game::testing::DefaultLogCapture log; // the store link is logged where no link handler opens it
    std::unique_ptr<GameHost> host;
};

// The budget is ample: six levels of a dozen animals each, with a restart now and then.
constexpr int kFrameBudget = 60 * 60 * 30;

TEST_F(RateUsRunTest, TheFifthWinAsksAndADeclineIsCountedAndTheGameGoesOn) {
    GameHost& game = start();
    const RateUsRun result = playUntilPastThePrompt(game, Answer::Decline, kFrameBudget);

    ASSERT_EQ(result.promptsAfter, std::vector<int>{19}) << "no prompt after wins four or fewer, one after the fifth";
    EXPECT_EQ(result.levelAfterAnswer, 20) << "the answer runs the next-level button's action";
    auto& stats = *game.projectContainer().resolve<GameStatService>();
    EXPECT_EQ(stats.DeclineRateUs(), 1);
    EXPECT_FALSE(stats.RateUsShowed());
    EXPECT_EQ(stats.CompletedLevel(), 20) << "level 20 was won after the answer";
    game.shutdown();
    host.reset();
    EXPECT_EQ(run.onDisk().value("DeclineRateUs", 0), 1) << "the decline is saved";

    const auto product = readEventFile(run.dataDir, SdkEventFiles::kProductAnalytics);
    for (const char* milestone : {"Complete_level_15", "Complete_level_20"}) {
        const auto events = eventsNamed(product, milestone);
        ASSERT_EQ(events.size(), 1u) << milestone;
        EXPECT_TRUE(events[0]["properties"].empty()) << milestone;
    }
    EXPECT_TRUE(eventsNamed(product, "Complete_level_16").empty()) << "only every fifth level is a milestone";
}

TEST_F(RateUsRunTest, AcceptingIsSavedAndOpensTheStorePage) {
    GameHost& game = start();
    const RateUsRun result = playUntilPastThePrompt(game, Answer::Accept, kFrameBudget);

    ASSERT_EQ(result.promptsAfter, std::vector<int>{19});
    EXPECT_EQ(result.levelAfterAnswer, 20);
    auto& stats = *game.projectContainer().resolve<GameStatService>();
    EXPECT_TRUE(stats.RateUsShowed());
    EXPECT_EQ(stats.DeclineRateUs(), 0);
    const auto links = log.linesWith("market://details?id=");
    ASSERT_EQ(links.size(), 1u) << "the store page was asked for once";
    EXPECT_NE(links[0].find("[RateUs]"), std::string::npos) << links[0];
    game.shutdown();
    host.reset();
    EXPECT_EQ(run.onDisk().value("RateUsShowed", 0), 1) << "the answer is saved (a bool is kept as 1)";
}

} // namespace
