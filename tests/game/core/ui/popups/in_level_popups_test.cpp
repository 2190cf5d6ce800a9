// The in-level popups opened through the game's popup service: what each shows for its payload, which action
// each button runs (and only once), the delayed continue button, the rate-us request before the win popup's
// actions, the pause controller round trip, the no-internet wait, and the clean-up after hiding.
#include "core/configuration/config_fixture.h"
#include "core/ui/popups/popup_card_checks.h"
#include "recording_sound_service.h"
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/systems/no_internet_connection_payload.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/game/game_pause_controller.h"
#include "game/core/game/game_popup_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/i_rate_us_platform_handler.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/pause_popup_payload.h"
#include "game/core/game/pause_service.h"
#include "game/core/game/rate_us_popup_payload.h"
#include "game/core/game/rate_us_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/buttons/toggle.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/ui/popups/in_level_popup_templates.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/no_internet_connection_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/tap_to_continue_button.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/core/ui/tweens/visual_controller.h"
#include "game/core/ui_manager/popup_container.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/core/util/consts.h"
#include "game/generated/contexts.h"
#include "game/prefs/custom_player_prefs.h"
#include "prefs/prefs_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// Opens the in-level popups through the popup service and presses their buttons on a canvas built
// in memory. A test fills a payload with actions from `log`, hands it to `service`, picks the
// popup up with `top<T>()` and then presses, advancing time with `frames()`. Scheduler, tweens and
// the sound recorder belong to the fixture and are shared with the popups, so delays and fades
// move when `frames()` ticks them. A choice runs its action inside the press, while removing the
// hidden popup takes two more frames, so `log` can be checked before the popup has gone.
constexpr int kFps = 60;

/// Remembers which payload actions ran, in order.
struct ActionLog {
    // Several tests open more than one popup and clear this in between, so that a comparison
    // covers one popup's presses.
    std::vector<std::string> ran;
    std::function<void()> action(std::string name) {
        // The callback keeps a raw pointer to this log, so the log must stay in place for as long
        // as a payload may run it.
        return [this, name = std::move(name)] { ran.push_back(name); };
    }
    // Builds an offer whose description becomes the text on the popup's button and whose action
    // logs `name`. Text and logged name are separate, so a test can tell what was shown from what
    // ran.
    std::shared_ptr<RewardData> reward(std::string name, std::string description) {
        auto r = std::make_shared<RewardData>();
        r->SetDescription(std::move(description));
        r->SetAction(action(std::move(name)));
        return r;
    }
};

class StorePage final : public IRateUsPlatformHandler {
public:
    void OpenStorePage() override { ++opened; }
    // Stays 0 when the rate-us prompt was not accepted, which is how a test proves that the store
    // was left alone.
    int opened = 0;
};

// Stands in for the level's interface and records just the switching on and off; the other calls
// are ignored because the pause test does not depend on them.
class InterfaceSwitch final : public IGameUIController {
public:
    void ShowDamage(engine::Vector3, int) override {}
    void ShowCoin(engine::Vector3, int) override {}
    void ShowStartedScreen() override {}
    void ShowRuleTutorial(const std::string&) override {}
    void ShowWinEffect() override {}
    void SetActive(bool active) override { states.push_back(active); }
    // Kept as a sequence and not as the last value, so that a repeated switch-off shows up as an
    // extra entry.
    std::vector<bool> states;
};

// Holds a popup stack with its own canvas, container and clock. No rate-us service is bound by
// default, and the win popup then runs its actions straight from the press; tests that need the
// request call `bindRateUs` before opening the popup.
class InLevelPopupsTest : public testing::TempSettingsTest {
protected:
    void SetUp() override {
        TempSettingsTest::SetUp();
        // The canvas owns this node and the fixture keeps a plain pointer. Its children are the
        // live popups, so an empty list means that they were destroyed and not merely hidden.
        popupsRoot = &canvas.root().emplaceChild<engine::ui::UiNode>("Popups");
        controller = std::make_shared<PopupsController>(*scheduler, *popupsRoot);
        // The controller needs the popup templates before the service can ask it to open anything.
        controller->Construct(MakeInLevelPopupContainer());
        auto kit = std::make_shared<PopupKit>();
        kit->tweens = tweens;
        kit->scheduler = scheduler; // no sound in the kit: the buttons click through the scene's sound service
        scene.bind<PopupKit>().fromInstance(kit);
        // The recorder is bound under the interface as well, so a popup that resolves
        // `ISoundService` from the scene plays into `sound->sounds`.
        scene.bind<testing::RecordingSoundService>().to<ISoundService>().fromInstance(sound);
        service = std::make_shared<GamePopupService>(scene, controller);
    }
    // Drops the fixture's own references with users ahead of what they use: the rate-us service
    // was built on the stats, and the stats on the prefs. The base class cleans up last because
    // the prefs were built on its store.
    void TearDown() override {
        rateUs.reset();
        stats.reset();
        prefs.reset();
        TempSettingsTest::TearDown();
    }

    /// Binds a real rate-us service whose prompt is due (or not).
    void bindRateUs(bool due) {
        prefs = std::make_shared<CustomPlayerPrefs>(store, "device-A", logger);
        stats = std::make_shared<GameStatService>(std::make_shared<BoatConfiguration>(), prefs, logger);
        // The rate-us service takes the popup service through a lazy handle. Here the handle is
        // filled by hand, so the prompt lands in the same popup stack as the win popup.
        auto handle = std::make_shared<LazyResolve<IGamePopupService>>();
        handle->WithInstance(service);
        rateUs = std::make_shared<RateUsService>(stats, handle, std::make_shared<InternetConnectionService>(true),
                                                 storePage);
        // Order matters: level 10 is completed before `Initialize`, and the later level decides
        // the outcome. Going on to 20 makes the prompt due, while going on to 12 does not.
        stats->SetCompletedLevel(10);
        rateUs->Initialize();
        stats->SetCompletedLevel(due ? 20 : 12);
        scene.bind<RateUsService>().fromInstance(rateUs);
    }

    // Runs `n` frames of 1/60 s, so `frames(kFps)` is one second. Hiding is finished in
    // `LateUpdate`, which deactivates a hidden popup in one frame and destroys it in the next;
    // leaving that call out would keep hidden popups alive.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            scheduler->tick(1.0 / kFps, 1.0 / kFps);
            tweens->tick(1.0 / kFps, 1.0 / kFps);
            controller->Update();
            controller->LateUpdate();
        }
    }

    /// The popup on top of the stack, as T (null when it is not one).
    template <class T> T* top() const {
        // A popup leaves this list as soon as its hiding is done, before it is destroyed. The
        // returned pointer is not owned and must not be used once later frames have destroyed the
        // popup.
        const auto& showed = controller->ShowedPopups();
        return showed.empty() ? nullptr : dynamic_cast<T*>(showed.back());
    }

    // Score, time and lost HP are fixed so that the expected texts are constants. The gold offer
    // is set for all levels, because the popup itself decides whether to show it: at full health
    // it is hidden on level 3 and shown on level 6.
    std::shared_ptr<WinPopupPayload> winPayload(int level, bool withHealthOffer) {
        auto p = std::make_shared<WinPopupPayload>();
        p->SetLevel(level);
        p->SetScore(42);
        p->SetLevelTime(12.5f);
        p->SetLevelHP(2);
        p->SetNextLevelAction(log.action("next"));
        if (withHealthOffer)
            p->SetRestoreHealthReward(log.reward("health", "Restore 3 hearts"));
        p->SetGoldRewardData(log.reward("gold", "Gold x2"));
        return p;
    }

    // Members are destroyed in reverse order, so the scheduler and the tweens, which the popups
    // use, are declared first and go last.
    std::shared_ptr<engine::tasks::Scheduler> scheduler = std::make_shared<engine::tasks::Scheduler>();
    std::shared_ptr<engine::tween::TweenManager> tweens = std::make_shared<engine::tween::TweenManager>();
    std::shared_ptr<testing::RecordingSoundService> sound = std::make_shared<testing::RecordingSoundService>();
    engine::ui::Canvas canvas;
    engine::ui::UiNode* popupsRoot = nullptr;
    // Declared after the canvas, so it is released before the popup root it works on.
    std::shared_ptr<PopupsController> controller;
    engine::di::Container scene;
    std::shared_ptr<GamePopupService> service;
    ActionLog log;
    std::shared_ptr<StorePage> storePage = std::make_shared<StorePage>();
    std::shared_ptr<CustomPlayerPrefs> prefs;
    std::shared_ptr<GameStatService> stats;
    std::shared_ptr<RateUsService> rateUs;
};

TEST_F(InLevelPopupsTest, WinPopupShowsTheResultsAndTheOffersItsPayloadAllows) {
    // One row holds the payload's settings followed by what must then be visible.
    struct Case {
        const char* name;
        int level;
        bool tutorial;
        bool tutorialCompleted;
        bool healthOffer;
        bool healthButton;
        bool goldButton;
        const char* nextTitle;
        // Frames until the continue button appears: 120 frames, or two seconds, with "No, Thanks!"
        // and the first frame with "Tap to Continue".
        int appearsAfterFrames;
    };
    // The rows differ in what opens the gold offer. On level 3 it comes together with the health
    // offer, on level 6 it stands alone, and on the tutorial level the whole button container is
    // hidden.
    const Case cases[] = {
        {"level 3, full health", 3, false, false, false, false, false, "No, Thanks!", 2 * kFps},
        {"level 3, health missing", 3, false, false, true, true, true, "No, Thanks!", 2 * kFps},
        {"level 6, full health", 6, false, false, false, false, true, "No, Thanks!", 2 * kFps},
        {"tutorial level", 1, true, false, false, false, false, "Tap to Continue", 1},
        {"tutorial just completed", 2, false, true, true, true, true, "Tap to Continue", 1},
    };
    for (const Case& c : cases) {
        auto payload = winPayload(c.level, c.healthOffer);
        payload->SetIsTutorial(c.tutorial);
        payload->SetIsTutorialCompleted(c.tutorialCompleted);
        service->ShowWinPopup(payload);
        WinPopup* win = top<WinPopup>();
        ASSERT_NE(win, nullptr) << c.name;
        EXPECT_TRUE(win->visible()) << c.name;
        EXPECT_EQ(win->LevelText().text(), "Level: " + std::to_string(c.level)) << c.name;
        EXPECT_EQ(win->ScoreText().text(), "42");
        EXPECT_EQ(win->LevelTimeText().text(), "Level Time: 12.5 s");
        EXPECT_EQ(win->LevelHpText().text(), "Level HP Lost: 2");
        EXPECT_EQ(win->ButtonsContainer().visible(), !c.tutorial) << c.name;
        EXPECT_EQ(win->RewardButton().visible(), c.healthButton) << c.name;
        EXPECT_EQ(win->GoldButton().visible(), c.goldButton) << c.name;
        EXPECT_EQ(win->TutorialReward().visible(), c.tutorialCompleted) << c.name;
        EXPECT_EQ(win->Label().text(), c.tutorialCompleted ? "Tutorial Completed!" : "Level Complete!") << c.name;
        // Both texts are compared here because the rows with a health button also show the gold
        // one.
        if (c.healthButton) {
            EXPECT_EQ(popup_layout::FindFirstText(win->RewardButton())->text(), "Restore 3 hearts");
            EXPECT_EQ(popup_layout::FindFirstText(win->GoldButton())->text(), "Gold x2");
        }
        TapToContinueButton& next = win->NextLevelButton();
        EXPECT_EQ(popup_layout::FindFirstText(next)->text(), c.nextTitle) << c.name;
        // Brackets the moment of appearance. With 120 the button must still be hidden after 119
        // frames and visible after 121, which leaves a frame for rounding in the summed time
        // steps; with 1 it is checked before any frame has run.
        frames(c.appearsAfterFrames - 1);
        EXPECT_FALSE(next.visible()) << c.name;
        frames(2);
        EXPECT_TRUE(next.visible()) << c.name;
        EXPECT_LT(next.GroupAlpha(), 1.0f);
        EXPECT_FALSE(next.Interactable()); // fading in: the tap goes through to the backdrop
        EXPECT_FALSE(next.InnerButton().SimulateClick());
        // Just over a second completes the fade, and the button accepts a press from then on.
        frames(kFps + 1);
        EXPECT_FLOAT_EQ(next.GroupAlpha(), 1.0f);
        EXPECT_TRUE(next.Interactable()) << c.name;

        ASSERT_TRUE(next.InnerButton().SimulateClick());
        EXPECT_EQ(log.ran, std::vector<std::string>{"next"}) << c.name;
        // The fixture lives through the whole loop, so the next row needs an empty log.
        log.ran.clear();
        // One frame deactivates the popup and the second destroys it. Without this wait the next
        // row's popup would meet the old one still in the tree.
        frames(2);
        EXPECT_TRUE(popupsRoot->children().empty()) << c.name;
    }
    // The press refused during the fade made no sound, so the five rows leave exactly five.
    EXPECT_EQ(sound->sounds.size(), std::size(cases)); // one click each
}

// 0.999 rounds to 1.00 and loses both zeros and the point, giving "1". In 59.05 the zero stays
// because a digit follows it.
TEST(PopupLayout, SecondsAreWrittenWithAtMostTwoDecimalsAndNoTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"}, {12.0f, "12"}, {3.14159f, "3.14"}, {0.999f, "1"}, {59.05f, "59.05"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(popup_layout::FormatSeconds(seconds), text) << seconds;
}

TEST_F(InLevelPopupsTest, WinGoldPressLetsTheRateUsRequestOpenFirstAndRunsTheActionWhenItCloses) {
    bindRateUs(true);
    // Level 6 is used because its gold offer shows without a health offer beside it.
    service->ShowWinPopup(winPayload(6, false));
    WinPopup* win = top<WinPopup>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->GoldButton().SimulateClick());
    win->GoldButton().SimulateClick(); // a second press in the same frame does nothing
    EXPECT_TRUE(log.ran.empty()) << "the gold action waits for the rate-us answer";
    EXPECT_EQ(controller->ShowedPopups().size(), 1u); // the one rate-us prompt, let through by the win's hiding
    frames(1);
    RateUsPopup* rate = top<RateUsPopup>();
    ASSERT_NE(rate, nullptr) << "the rate-us request was queued behind the win popup";
    // 120 + 60 + 2 frames outlast the continue button's delay and its fade. The win popup is
    // destroyed during this wait, so `win` must not be used afterwards.
    frames(2 * kFps + kFps + 2); // the win popup's continue button never comes back
    ASSERT_TRUE(rate->NoThanksButton().SimulateClick());
    // No frame has run since the press, so closing the prompt starts the waiting gold action
    // directly. The second gold press left no second entry.
    EXPECT_EQ(log.ran, std::vector<std::string>{"gold"});
    // "No thanks" is also counted in the stats, separately from the action that was waiting.
    EXPECT_EQ(stats->DeclineRateUs(), 1);
    frames(2);
    EXPECT_TRUE(popupsRoot->children().empty());
    EXPECT_FALSE(controller->IsAnyInQueue());
}

TEST_F(InLevelPopupsTest, WinNextLevelRunsAtOnceWhenTheRateUsRequestIsNotDue) {
    bindRateUs(false);
    auto payload = winPayload(3, false);
    payload->SetIsTutorial(true); // the continue button fades in at once
    service->ShowWinPopup(payload);
    WinPopup* win = top<WinPopup>();
    ASSERT_NE(win, nullptr);
    // One frame for the button to appear and about a second for its fade; an earlier press would
    // be refused.
    frames(kFps + 2);
    ASSERT_TRUE(win->NextLevelButton().InnerButton().SimulateClick());
    EXPECT_EQ(log.ran, std::vector<std::string>{"next"});
    frames(2);
    EXPECT_EQ(controller->LivePopupCount(), 0u);
    // No prompt was opened, so nothing could have led to the store page.
    EXPECT_EQ(storePage->opened, 0);
}

TEST_F(InLevelPopupsTest, WinHealthPressStopsTheContinueButtonForGood) {
    service->ShowWinPopup(winPayload(3, true));
    WinPopup* win = top<WinPopup>();
    ASSERT_NE(win, nullptr);
    // 60 of the 120 frames have passed, so the delay must still be waiting in the scheduler, as
    // the next check confirms.
    frames(kFps); // before "No, Thanks!" has appeared
    EXPECT_EQ(scheduler->waitingCount(), 1u);
    ASSERT_TRUE(win->RewardButton().SimulateClick());
    // The press is accepted because the popup has not been deactivated yet. The guard against a
    // second run therefore sits in the popup's handling of the choice and not in the button.
    EXPECT_TRUE(win->RewardButton().SimulateClick()); // hides again, runs nothing more
    EXPECT_EQ(log.ran, std::vector<std::string>{"health"});
    frames(1); // hidden: deactivated at the first late update...
    EXPECT_EQ(scheduler->waitingCount(), 0u) << "the continue button's appearance was stopped";
    EXPECT_FALSE(win->NextLevelButton().visible());
    EXPECT_FALSE(win->visible());
    EXPECT_EQ(controller->LivePopupCount(), 1u);
    frames(1); // ...and destroyed at the second
    EXPECT_EQ(controller->LivePopupCount(), 0u);
}

// Covers both layouts of the lose popup. The first block lets the delayed continue button appear
// and presses it, the second takes an offer while that delay is still running.
TEST_F(InLevelPopupsTest, LosePopupRunsTheOfferChosenOnceAndItsContinueRestarts) {
    {
        // No pay reward is set, which is what keeps the gold button hidden below.
        auto payload = std::make_shared<LosePopupPayload>();
        payload->SetLevel(7);
        payload->SetRestartLevelAction(log.action("restart"));
        payload->SetAdRewardData(log.reward("ad", "Watch for 3 hearts"));
        service->ShowLosePopup(payload);
        LosePopup* lose = top<LosePopup>();
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(lose->LevelText().text(), "Level: 7");
        EXPECT_TRUE(lose->DefaultMode().visible());
        EXPECT_FALSE(lose->TutorialMode().visible());
        EXPECT_TRUE(lose->RewardButton().visible());
        EXPECT_EQ(popup_layout::FindFirstText(lose->RewardButton())->text(), "Watch for 3 hearts");
        EXPECT_FALSE(lose->GoldHpRestoreButton().visible()); // nothing to pay with
        // 182 frames cover the continue button's delay and its fade, so the press on the next line
        // is accepted.
        frames(3 * kFps + 2);
        ASSERT_TRUE(lose->ContinueButton().InnerButton().SimulateClick());
        EXPECT_TRUE(lose->RewardButton().SimulateClick()); // too late: the popup only hides again
        EXPECT_EQ(log.ran, std::vector<std::string>{"restart"});
        frames(2);
    }
    log.ran.clear();
    {
        // The tutorial flag wins over the offers: although a pay reward is set too, the default
        // layout stays hidden.
        auto payload = std::make_shared<LosePopupPayload>();
        payload->SetIsTutorial(true);
        payload->SetRestartLevelAction(log.action("restart"));
        payload->SetTutorialRewardData(log.reward("tutorial", "Repair"));
        payload->SetPayRewardData(log.reward("pay", "Pay 50"));
        service->ShowLosePopup(payload);
        LosePopup* lose = top<LosePopup>();
        ASSERT_NE(lose, nullptr);
        EXPECT_FALSE(lose->DefaultMode().visible());
        EXPECT_TRUE(lose->TutorialMode().visible());
        EXPECT_EQ(scheduler->waitingCount(), 1u); // the continue button's delay
        ASSERT_TRUE(lose->TutorialButton().SimulateClick());
        // Deactivating the popup cancels the pending delay, so one frame is enough for the waiting
        // count to fall from 1 to 0.
        frames(1);
        EXPECT_EQ(scheduler->waitingCount(), 0u); // stopped by the offer
        EXPECT_FALSE(lose->ContinueButton().visible());
        EXPECT_EQ(log.ran, std::vector<std::string>{"tutorial"});
    }
}

TEST_F(InLevelPopupsTest, PiratePopupGrowlsAtOnceAndOffersPayingOnlyWhenItCanBePaid) {
    auto payload = std::make_shared<PiratePopupPayload>();
    payload->SetRewardData(log.reward("restart", "Restart"));
    service->ShowPiratePopup(payload);
    PiratePopup* pirate = top<PiratePopup>();
    ASSERT_NE(pirate, nullptr);
    // Checked before any frame runs, so the growl belongs to opening the popup and not to a later
    // animation step.
    EXPECT_EQ(sound->sounds, std::vector<std::string>{Consts::Sound::PiratePopup});
    EXPECT_FALSE(pirate->PayButton().visible());
    ASSERT_TRUE(pirate->RewardButton().SimulateClick());
    EXPECT_EQ(log.ran, std::vector<std::string>{"restart"});
    // Lets the first popup be destroyed, so that the second one opens directly and does not wait
    // behind it.
    frames(2);

    log.ran.clear();
    payload = std::make_shared<PiratePopupPayload>();
    // Setting a pay action is what makes the pay button appear; the first payload had none.
    payload->SetPayAction(log.action("pay"));
    payload->SetRewardData(log.reward("restart", "Restart"));
    service->ShowPiratePopup(payload);
    pirate = top<PiratePopup>();
    ASSERT_NE(pirate, nullptr);
    ASSERT_TRUE(pirate->PayButton().SimulateClick());
    // The offers share one choice: after paying, the restart must not run as well, and the log
    // below stays at "pay".
    pirate->RewardButton().SimulateClick();
    EXPECT_EQ(log.ran, std::vector<std::string>{"pay"});
}

TEST_F(InLevelPopupsTest, PauseButtonPausesHidesTheInterfaceAndContinueUndoesAll) {
    Contexts contexts;
    auto handler = std::make_shared<EcsContextHandler>(contexts);
    auto lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    lazy->WithInstance(handler);
    // The pause shows up as a flag on the level entity, so the test needs an entity with a level
    // configuration to read it from.
    GameEntity* level = contexts.game->createEntity();
    level->AddLevelConfiguration(std::make_shared<LevelConfiguration>());
    auto pauseService = std::make_shared<PauseService>(lazy);
    auto ui = std::make_shared<InterfaceSwitch>();
    Button pauseButton("Pause", tweens);
    GamePauseController pause(pauseButton);
    // Joins the button to the popup service, the interface and the pause service; it has to come
    // before the first press.
    pause.Construct(service, ui, pauseService);
    // One audible and one silent channel, set before the popup opens, so the two starting states
    // of the toggles are both covered.
    sound->soundVolume.setValue(1.0f);
    sound->musicVolume.setValue(0.0f);

    ASSERT_TRUE(pauseButton.SimulateClick());
    pauseButton.SimulateClick(); // already paused: nothing more
    EXPECT_TRUE(level->isPause());
    EXPECT_EQ(ui->states, std::vector<bool>{false});
    EXPECT_EQ(controller->ShowedPopups().size(), 1u);
    PausePopup* popup = top<PausePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(sound->soundVolume.value(), 0.1f); // an audible volume becomes exactly 0.1
    EXPECT_FLOAT_EQ(sound->musicVolume.value(), 0.0f);
    EXPECT_FALSE(popup->MusicToggle().IsOn());
    // Off gives 0 and on gives 0.1, so switching on again does not bring back the earlier volume
    // of 1.
    popup->SoundToggle().GetButton().SimulateClick();
    EXPECT_FLOAT_EQ(sound->soundVolume.value(), 0.0f);
    popup->SoundToggle().GetButton().SimulateClick();
    EXPECT_FLOAT_EQ(sound->soundVolume.value(), 0.1f);

    // Unpausing, showing the interface and re-arming the button happen inside this press; the
    // frames that follow just remove the popup.
    ASSERT_TRUE(popup->ContinueButton().SimulateClick());
    EXPECT_FALSE(level->isPause());
    EXPECT_FALSE(pauseService->IsPaused());
    EXPECT_EQ(ui->states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(pause.IsClicked());
    frames(2);
    EXPECT_EQ(controller->LivePopupCount(), 0u);

    // Re-armed; another trigger's pause outlasts the player's continue.
    IPauseTrigger outcome;
    // A pause is kept per trigger, and the address tells who asked for it. Continue lifts the
    // button's own pause, and the level stays paused as long as `outcome` still holds one.
    pauseService->PauseGame(&outcome);
    ASSERT_TRUE(pauseButton.SimulateClick());
    PausePopup* again = top<PausePopup>();
    ASSERT_NE(again, nullptr);
    again->ContinueButton().SimulateClick();
    EXPECT_TRUE(level->isPause());
}

TEST_F(InLevelPopupsTest, NoInternetPopupWaitsForTheConnectionThenResumesByItself) {
    bool offline = true;
    auto payload = std::make_shared<NoInternetConnectionPayload>();
    // The check answers true while there is no connection. It refers to a local of this test, so
    // the popup must be gone before the test returns.
    payload->SetCheckNoInternetConnection([&offline] { return offline; });
    payload->SetNoInternetConnectionAction(log.action("offline"));
    payload->SetInternetEnabledAction(log.action("online"));
    service->ShowNoInternetPopup(payload);
    EXPECT_EQ(log.ran, std::vector<std::string>{"offline"}); // before it showed
    // Half a second offline leaves the popup open.
    frames(30);
    ASSERT_NE(top<NoInternetConnectionPopup>(), nullptr);
    offline = false;
    // The connection is looked at again while frames run, so one frame after the change is enough
    // to run the online action and hide the popup.
    frames(1);
    EXPECT_EQ(log.ran, (std::vector<std::string>{"offline", "online"}));
    EXPECT_FALSE(controller->IsAnyPopupActive());
    frames(2);
    EXPECT_EQ(controller->LivePopupCount(), 0u);
    // The frames after hiding must not run either action again.
    EXPECT_EQ(log.ran.size(), 2u);
}

// No frames run between the presses, so the popup is still there to take all three, and the first
// answer has to block both a repeat and the opposite choice.
TEST_F(InLevelPopupsTest, RateUsAnswersRunOnce) {
    auto payload = std::make_shared<RateUsPopupPayload>();
    payload->SetAcceptAction(log.action("accept"));
    payload->SetDeclineAction(log.action("decline"));
    service->ShowRateUs(payload);
    RateUsPopup* rate = top<RateUsPopup>();
    ASSERT_NE(rate, nullptr);
    rate->RateButton().SimulateClick();
    rate->RateButton().SimulateClick();
    rate->NoThanksButton().SimulateClick();
    EXPECT_EQ(log.ran, std::vector<std::string>{"accept"});
}

TEST_F(InLevelPopupsTest, QueuedPopupsReceiveThePayloadBoundLastAndOpenInTurn) {
    auto lose = std::make_shared<LosePopupPayload>();
    // While this popup is open, the two win popups requested next wait in the queue.
    service->ShowLosePopup(lose);
    service->ShowWinPopup(winPayload(4, false));
    // The payload is bound in the scene and read when the popup is created. This second binding
    // replaces level 4 before the first queued popup exists, so that popup shows level 9.
    service->ShowWinPopup(winPayload(9, false));
    ASSERT_NE(top<LosePopup>(), nullptr);
    EXPECT_TRUE(controller->IsAnyInQueue());
    // `forget()` drops the task that hiding returns; the following frames carry it to its end.
    top<LosePopup>()->Hide(false).forget();
    frames(1);
    WinPopup* first = top<WinPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LevelText().text(), "Level: 9"); // created after the second binding
    EXPECT_TRUE(controller->IsAnyInQueue());
    first->Hide(false).forget();
    frames(1);
    ASSERT_NE(top<WinPopup>(), nullptr);
    // The first popup is deactivated by now and is destroyed one frame later, so its address
    // cannot have been reused and differing pointers prove a new popup.
    EXPECT_NE(top<WinPopup>(), first);
    EXPECT_FALSE(controller->IsAnyInQueue());
}

TEST_F(InLevelPopupsTest, WithTheShippedAnimationsPopupsFadeInAndGoOnlyOnceTheyHaveFadedOut) {
    // Adds the animations to the kit already bound in the scene, so it has to happen before the
    // popup opens. The other tests leave them out, and their popups open and hide without a fade.
    scene.resolve<PopupKit>()->uiTweens =
        std::make_shared<UiTweenConfiguration>(loadUiTweens(testing::shippedConfigDir()));
    auto payload = std::make_shared<PiratePopupPayload>();
    payload->SetRewardData(log.reward("restart", "Restart"));
    service->ShowPiratePopup(payload);
    PiratePopup* pirate = top<PiratePopup>();
    ASSERT_NE(pirate, nullptr);
    ASSERT_NE(pirate->Visual(), nullptr);
    engine::ui::UiNode* panel = pirate->find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(pirate->alpha(), 0.0f) << "handed back hidden, then shown from there";
    EXPECT_LT(panel->scale().x, 1.0f);
    frames(3);
    EXPECT_GT(pirate->alpha(), 0.0f);
    EXPECT_LT(pirate->alpha(), 1.0f);
    // 33 frames in all, a little over half a second, are enough for the fade and the panel's
    // growth to finish.
    frames(30);
    EXPECT_FLOAT_EQ(pirate->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->scale().x, 1.0f);

    ASSERT_TRUE(pirate->RewardButton().SimulateClick());
    EXPECT_EQ(log.ran, std::vector<std::string>{"restart"}) << "the choice runs at once";
    frames(3);
    EXPECT_TRUE(controller->IsAnyPopupActive()) << "still fading out";
    EXPECT_LT(pirate->alpha(), 1.0f);
    // Starts at 3 for the frames already run since the press, so the count is the length of the
    // whole fade.
    int fading = 3;
    // The limit of 60 ends the loop if the popup never goes, and the test then fails on the count
    // instead of hanging.
    while (controller->IsAnyPopupActive() && fading < 60) {
        frames(1);
        ++fading;
    }
    EXPECT_LE(fading, 10) << "gone once its fade has ended";
    frames(2);
    EXPECT_EQ(controller->LivePopupCount(), 0u);
}

TEST_F(InLevelPopupsTest, EveryCardIsAsTallAsWhatItShows) {
    // The flags decide which offers exist and so which rows the card has; the card's height must
    // follow them.
    const auto lose = [this](bool tutorial, bool pay) {
        auto p = std::make_shared<LosePopupPayload>();
        p->SetLevel(7);
        p->SetIsTutorial(tutorial);
        p->SetAdRewardData(log.reward("ad", "5"));
        if (tutorial)
            p->SetTutorialRewardData(log.reward("tutorial", "Repair"));
        if (pay)
            p->SetPayRewardData(log.reward("pay", "200"));
        service->ShowLosePopup(p);
    };
    const auto win = [this](int level, bool tutorial, bool completed, bool healthOffer) {
        auto p = winPayload(level, healthOffer);
        p->SetIsTutorial(tutorial);
        p->SetIsTutorialCompleted(completed);
        service->ShowWinPopup(p);
    };
    // Without a pay action the card has one button fewer, which is the shorter case to be checked.
    const auto pirate = [this](bool pay) {
        auto p = std::make_shared<PiratePopupPayload>();
        if (pay)
            p->SetPayAction(log.action("pay"));
        p->SetRewardData(log.reward("restart", "Restart"));
        service->ShowPiratePopup(p);
    };
    struct Case {
        const char* name;
        // The callbacks refer to the helpers above and to the fixture, and they run in the loop
        // below, while those still exist.
        std::function<void()> open;
    };
    const Case cases[] = {
        {"win, tutorial level", [&] { win(1, true, false, false); }},
        {"win, level 3 at full health", [&] { win(3, false, false, false); }},
        {"win, level 3 with both offers", [&] { win(3, false, false, true); }},
        {"win, level 6 with the gold offer", [&] { win(6, false, false, false); }},
        {"win, tutorial just completed", [&] { win(2, false, true, true); }},
        {"lose, both offers", [&] { lose(false, true); }},
        {"lose, the video offer only", [&] { lose(false, false); }},
        {"lose, tutorial level", [&] { lose(true, false); }},
        {"pirates, paying possible", [&] { pirate(true); }},
        {"pirates, no gold to pay", [&] { pirate(false); }},
        {"pause", [&] { service->ShowPausePopup(std::make_shared<PausePopupPayload>()); }},
        {"rate us", [&] { service->ShowRateUs(std::make_shared<RateUsPopupPayload>()); }},
        {"no internet",
         [&] {
             auto p = std::make_shared<NoInternetConnectionPayload>();
             // Reports no connection for good; otherwise the popup would close itself during the
             // wait before its card is measured.
             p->SetCheckNoInternetConnection([] { return true; });
             service->ShowNoInternetPopup(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // 240 frames exceed the longest delay plus fade waited for in the other tests, so the card
        // is measured with its last row in place.
        frames(4 * kFps); // the delayed continue buttons have come in
        BasePopup* popup = top<BasePopup>();
        ASSERT_NE(popup, nullptr);
        // A tiny and a large portrait window, to catch a card that fits at just one scale.
        for (const auto& [w, h] : {std::pair{255, 455}, std::pair{1080, 1920}}) {
            canvas.setScreenSize(w, h);
            // The card check reads the rectangles of the last layout pass, so the layout must be
            // run again after a change of size.
            canvas.updateLayout();
            // The scale factor turns the allowed gap from canvas units into pixels: at a scale of
            // 0.5 the widest gap of 80 units becomes 40 pixels, plus one for rounding.
            const auto problems = game_test::CardProblems(*popup, canvas.scaleFactor(),
                                                          {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
            EXPECT_TRUE(problems.empty()) << w << "x" << h << ": " << ::testing::PrintToString(problems);
        }
        popup->Hide(true).forget();
        frames(3);
        // Ends the whole test when a popup is left over, because the next case's popup would queue
        // behind it and the wrong card would be measured.
        ASSERT_EQ(controller->LivePopupCount(), 0u);
    }
}

TEST_F(InLevelPopupsTest, OffersThatPlayAVideoSayItBesideTheirReward) {
    auto lose = std::make_shared<LosePopupPayload>();
    lose->SetAdRewardData(log.reward("ad", "5"));
    lose->SetPayRewardData(log.reward("pay", "200"));
    service->ShowLosePopup(lose);
    LosePopup* losePopup = top<LosePopup>();
    ASSERT_NE(losePopup, nullptr);
    // A button without a badge and one whose badge is hidden both count as not badged, so the test
    // does not depend on how the popup leaves it out.
    const auto badged = [](Button& button) {
        const engine::ui::UiNode* badge = button.find("Badge");
        return badge && badge->visible();
    };
    EXPECT_TRUE(badged(losePopup->RewardButton()));
    EXPECT_EQ(popup_layout::FindFirstText(losePopup->RewardButton())->text(), "5")
        << "the reward's text stays as it is";
    EXPECT_FALSE(badged(losePopup->GoldHpRestoreButton())) << "paying with gold plays nothing";
    // The lose popup has to go first; otherwise the win popup would stay in the queue and `top`
    // would not find it.
    losePopup->Hide(true).forget();
    frames(3);

    service->ShowWinPopup(winPayload(3, true));
    WinPopup* winPopup = top<WinPopup>();
    ASSERT_NE(winPopup, nullptr);
    // Health was offered on level 3, so both win offers are on show, and both must carry the
    // badge.
    EXPECT_TRUE(badged(winPopup->RewardButton()));
    EXPECT_TRUE(badged(winPopup->GoldButton()));
}

} // namespace
} // namespace game
