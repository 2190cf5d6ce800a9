// End-to-end advertisements and analytics: a headless run played through the scripted joystick and taps on the
// popups' buttons wins a level, loses the next and quits; the reward offers show their advertisements on screen
// (game time stands still meanwhile) and every event of those paths lands in the event files.
#include "autopilot.h"
#include "event_files.h"
#include "manual_clock.h"
#include "saved_run.h"

#include "game/audio/i_sound_clip.h"
#include "game/audio/i_sound_descriptor.h"
#include "game/audio/sound_service.h"
#include "game/core/ui_manager/base_popup.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/ad_overlay.h"
#include "game/host/game_host.h"
#include "game/host/game_presenter.h"
#include "game/host/popup_layer.h"
#include "game/platform/sdk_settings.h"
#include "game/platform/sdk_stand_ins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game;
using game_test::EventLine;
using game_test::eventsNamed;
using game_test::propertyKeys;
using game_test::readEventFile;
using game_test::SavedRun;
using ::testing::ElementsAre;

/// A whole tap on the node called `name` inside `popup`, through the host's scripted finger; false when the node
/// is not on screen.
bool tapIn(GameHost& host, engine::ui::UiNode& popup, const char* name) {
    // The tap point is computed from the node's rectangle, so the layout is brought up to date
    // first; a stale rectangle could put the tap beside the button.
    host.popupLayer().canvas().updateLayout();
    engine::ui::UiNode* node = popup.find(name);
    if (!node || !node->visibleInHierarchy())
        return false;
    constexpr engine::input::PointerId kTapFinger = 7;
    const engine::Vector2 at = node->rect().center();
    host.scriptedPointers().injectDown(kTapFinger, at, engine::input::PointerSource::Touch);
    host.scriptedPointers().injectUp(kTapFinger, at);
    // True means that the tap was injected, not that the button has reacted; the caller still has
    // to run frames and look at the outcome.
    return true;
}

BasePopup* shownPopup(GameHost& host, PopupType type) {
    // The cast gives null both when no popup of this type is shown and when the shown one is not a
    // BasePopup, so callers test the result before using it.
    return dynamic_cast<BasePopup*>(host.popupLayer().popups().GetShowedPopupByType(type));
}

int levelNumber(GameHost& host) {
    GameEntity* level = host.levelEntity();
    // Zero stands for no level entity, so comparisons with a real level number simply fail while
    // there is none.
    return level ? level->levelConfiguration().Value->level : 0;
}

/// What the run saw of the advertisements on screen.
struct AdSighting {
    double timeScale = -1.0;
    // Taken on the first frame that shows the advertisement. tickAfter is rewritten on every frame
    // it stays up, so comparing the two covers the whole time on screen.
    int tickBefore = -1;
    int tickAfter = -1;
    std::string countdown;
    bool musicPaused = false;
};

// The frame loop plays the run by reacting to what is on screen: it records advertisements and
// taps popup buttons, with flags that keep one-time taps from repeating. The event files are read
// after shutdown, because the last reports are written by the quit.
TEST(AdsAndAnalyticsRun, AWinALossAndAQuitWriteTheirEventsAndTheOffersShowTheirAds) {
    SavedRun run("ads_events");
    // Shared with the host through the options, so the test moves real time itself and does not
    // depend on how fast the machine runs.
    auto clock = std::make_shared<game::testing::ManualClock>();
    HostOptions options = run.options(5);
    options.clock = clock;
    GameHost host(options);
    // Level 5 is played by the rules, level 6 by a careless player who goes for the wrong animals.
    host.setInputScript([&host](long long) -> std::optional<engine::Vector2> {
        if (levelNumber(host) == 5)
            return game::steerToTargetAvoidingOthers(host, 2.0f);
        // The picker accepts the elements that are not wanted, which makes the run lose level 6.
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    // Whether the level's music is held right now.
    auto musicPaused = [&host] {
        // The music is looked up again on every call, since the current track can change between
        // levels. With no music or no clip the answer is false.
        const auto& music = host.projectContainer().resolve<SoundService>()->CurrentMusic();
        return music && music->SoundClip() && music->SoundClip()->IsPaused();
    };
    host.start();

    bool goldTapped = false;
    bool restoreTapped = false;
    bool closeTapped = false;
    std::vector<AdSighting> ads;
    bool adOnScreen = false;
    auto tick = [&host]() -> int {
        GameEntity* level = host.levelEntity();
        // -1 stands for no level or a level without a tick yet.
        return level && level->hasTick() ? level->tick().Value : -1;
    };
    // An upper bound of 36000 frames, ten minutes at 60 frames a second. A run that gets stuck
    // leaves the loop here and is reported by the assertions after it.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        // Real time moves on by one fixed step per frame, also while an advertisement holds the
        // game's time scale at 0.
        clock->realtime += engine::core::Time::fixedDeltaTime;
        host.runFrames(1);
        const bool overlay = host.adOverlay().Visible();
        // True on the first frame of an advertisement only. Without the comparison with the
        // previous frame, ads would count frames instead of advertisements.
        if (overlay && !adOnScreen) {
            ads.push_back({host.loop().time().timeScale, tick(), -1, host.adOverlay().CountdownText(), musicPaused()});
        }
        // The first advertisement is left to run to its end and earns its reward; the second is
        // closed, which gives the test one of each outcome.
        if (overlay && ads.size() == 2 && !closeTapped) {
            // The player closes the second advertisement at once: no reward is earned.
            host.popupLayer().canvas().updateLayout();
            const engine::Vector2 at = host.adOverlay().CloseButton().rect().center();
            host.scriptedPointers().injectDown(3, at, engine::input::PointerSource::Touch);
            host.scriptedPointers().injectUp(3, at);
            closeTapped = true;
        }
        if (overlay)
            ads.back().tickAfter = tick();
        // Has to be stored before the continue below; otherwise the next frame of the same
        // advertisement would be recorded as a new one.
        adOnScreen = overlay;
        if (overlay)
            continue;

        // Declined whenever it is up, so it has no flag, unlike the one-time taps below.
        if (BasePopup* rateUs = shownPopup(host, PopupType::RATE_US))
            tapIn(host, *rateUs, "NoThanksButton");
        // tapIn returns false while the button is not visible yet, so the flag stays unset and the
        // tap is tried again on the next frame.
        if (BasePopup* win = shownPopup(host, PopupType::WIN_POPUP); win && !goldTapped)
            goldTapped = tapIn(host, *win, "GoldButton");
        if (BasePopup* lose = shownPopup(host, PopupType::LOSE_POPUP); lose && !restoreTapped)
            restoreTapped = tapIn(host, *lose, "RewardButton");
        // The tap alone does not end the run, as the advertisement comes after it. Two sightings
        // and no overlay mean that it has come and gone. A level number of 6 implies that the
        // level entity exists, so it can be dereferenced in the last condition.
        if (restoreTapped && ads.size() == 2 && !overlay && levelNumber(host) == 6 && !host.levelEntity()->isPause())
            break; // the lost level started over after its advertisement
    }
    ASSERT_TRUE(goldTapped) << "level 5 was won and its gold offer chosen";
    ASSERT_TRUE(restoreTapped) << "level 6 was lost and its restore offer chosen";
    // Stops the test here on a wrong count, because ads[0] is read below.
    ASSERT_EQ(ads.size(), 2u) << "each offer showed its advertisement";
    for (const AdSighting& ad : ads) {
        EXPECT_EQ(ad.timeScale, 0.0) << "game time stands still while an ad is on screen";
        EXPECT_EQ(ad.tickAfter, ad.tickBefore) << "the level's tick waits for the ad";
        EXPECT_TRUE(ad.musicPaused) << "the music holds while an ad is on screen";
    }
    // The text was read on the first visible frame, so it shows the full length.
    EXPECT_EQ(ads[0].countdown, "Reward in 5 s");
    EXPECT_EQ(host.loop().time().timeScale, 1.0) << "and runs again after it";
    EXPECT_FALSE(musicPaused()) << "the music plays on after the ads";
    host.shutdown(); // the quit reports the running level and the session's totals

    const auto product = readEventFile(run.dataDir, SdkEventFiles::kProductAnalytics);
    const std::vector<std::string> levelKeys{"level",      "gold",        "level_time", "hp_lost",
                                             "difficulty", "result_type", "black_cats"};

    const auto starts = eventsNamed(product, "start_level");
    // Level 6 is started over after the loss, so the exact number of starts is left open; the
    // first and the last are checked.
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0]["properties"]["level"], 5);
    EXPECT_THAT(propertyKeys(starts[0]), ElementsAre("level", "difficulty"));
    EXPECT_EQ(starts.back()["properties"]["level"], 6);

    std::vector<std::string> results;
    for (const EventLine& e : eventsNamed(product, "level_analytic")) {
        // Compared as whole lists, so a missing key, an extra key or a different order fails.
        EXPECT_EQ(propertyKeys(e), levelKeys);
        results.push_back(e["properties"]["result_type"].get<std::string>() + " " +
                          std::to_string(e["properties"]["level"].get<int>()));
    }
    // Level 6 appears twice: once for the loss, and once because the restarted level was still
    // running at shutdown.
    EXPECT_THAT(results, ElementsAre("win 5", "lose 6", "exit 6"));

    const auto milestone = eventsNamed(product, "Complete_level_5");
    ASSERT_EQ(milestone.size(), 1u);
    EXPECT_TRUE(milestone[0]["properties"].empty());
    const auto attribution = readEventFile(run.dataDir, SdkEventFiles::kAttribution);
    const auto attributed = eventsNamed(attribution, "Complete_level_5");
    ASSERT_EQ(attributed.size(), 1u) << "the level-5 milestone also reaches attribution";
    EXPECT_TRUE(attributed[0]["properties"].empty());
    EXPECT_TRUE(eventsNamed(attribution, "level_analytic").empty()) << "attribution follows milestones only";

    const auto tutorial = eventsNamed(product, "Tutorial_Completed");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_THAT(propertyKeys(tutorial[0]), ElementsAre("level", "tutorialName"));
    EXPECT_EQ(tutorial[0]["properties"]["level"], 5);

    const auto rewards = eventsNamed(product, "show_reward");
    // The file keeps the order of the offers: entry 0 is the gold offer watched to its end, entry
    // 1 the restore offer that was closed.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_THAT(propertyKeys(rewards[0]), ElementsAre("result", "reason"));
    EXPECT_EQ(rewards[0]["properties"]["result"], "success");
    // The reason goes on after this prefix, and that part is not checked.
    EXPECT_THAT(rewards[0]["properties"]["reason"].get<std::string>(), ::testing::StartsWith("increase_gold_x"));
    EXPECT_EQ(rewards[1]["properties"]["result"], "error") << "closed before its end";
    EXPECT_EQ(rewards[1]["properties"]["reason"], "lose_restore_hp");
    EXPECT_TRUE(eventsNamed(product, "ad_not_available").empty()) << "both videos were loaded in time";

    // The quit's user properties come after the exit report.
    std::optional<EventLine> totals;
    // Other lines carry user properties too, so the key picks the right one. If several match, the
    // last one wins.
    for (const EventLine& line : product)
        if (line["type"] == "user_properties" && line["properties"].contains("TotalTime"))
            totals = line;
    ASSERT_TRUE(totals);
    EXPECT_THAT(propertyKeys(*totals), ElementsAre("TotalTime", "TotalHPLose", "GoldAmount", "TotalLoseRewardShowed",
                                                   "WinRewardShowed", "BlackCats"));
    // The restore advertisement counts as shown although it was closed before its end.
    EXPECT_EQ((*totals)["properties"]["TotalLoseRewardShowed"], 1);
    std::optional<EventLine> install;
    for (const EventLine& line : product)
        if (line["type"] == "user_properties" && line["properties"].contains("af_status"))
            install = line;
    ASSERT_TRUE(install) << "the install's attribution became user properties";
    EXPECT_THAT(propertyKeys(*install), ElementsAre("af_status", "media_source", "campaign", "af_ad"));

    // The ad network saw two rewarded shows, the first watched to its end, the second closed early.
    std::vector<bool> completed;
    // One entry per hidden advertisement, in file order, so the list shows both how many there
    // were and how each ended.
    for (const EventLine& line : readEventFile(run.dataDir, SdkEventFiles::kAds))
        if (line["type"] == "hidden")
            completed.push_back(line["completed"].get<bool>());
    EXPECT_THAT(completed, ElementsAre(true, false));
}

TEST(AdsAndAnalyticsRun, APirateRestartShowsTheDataFoldersInterstitialAndEscEndsItEarly) {
    SavedRun run("ads_pirate");
    // An output stream does not create folders, so the folder has to exist before the settings are
    // written, and both have to happen before the host is built.
    std::filesystem::create_directories(run.dataDir);
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // when the host starts.
    std::ofstream(run.dataDir / StandInSettings::kFileName) << R"({"ads": {"duration_seconds": 3}})";
    auto clock = std::make_shared<game::testing::ManualClock>();
    auto renderer = engine::render::Renderer::createSoftware(GameHost::kViewportWidth, GameHost::kViewportHeight);
    GamePresenter presenter(renderer, defaultAssetsDir());
    HostOptions options = run.options(9);
    options.clock = clock;
    // The callback holds the presenter by reference. The presenter is declared before the host and
    // is therefore destroyed after it.
    options.projectExtras = [&](engine::di::Container& project) { presenter.installProjectBindings(project); };
    options.popupKit = presenter.popupKit();
    GameHost host(options);
    // Plays carefully by the rules (pirates come after rules fulfilled in a row) until pirates appear, and sails
    // into them.
    host.setInputScript([&host](long long) -> std::optional<engine::Vector2> {
        // A pirate takes priority over the rules, whatever its wanted flag says. With none to
        // steer to, the result is empty and careful play goes on below.
        if (auto pirate =
                game_test::steerToNearest(host, [](ElementType type, bool) { return type == ElementType::Cat_PIRATE; }))
            return pirate;
        return game::steerToTargetAvoidingOthers(host, 4.0f);
    });
    host.start();
    bool restartTapped = false;
    int adFrames = 0;
    std::string countdown;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        clock->realtime += engine::core::Time::fixedDeltaTime;
        host.runFrames(1);
        // The counter goes up only on frames where the overlay is visible, since the second
        // operand is skipped otherwise. On the first such frame it compares 0 and becomes 1, so
        // the screenshot checks run once.
        if (host.adOverlay().Visible() && adFrames++ == 0) {
            countdown = host.adOverlay().CountdownText();
            // The placeholder covers the whole window, popups and pause button included.
            presenter.draw(host);
            const auto frame = renderer.readPixels();
            if (std::getenv("KEEP_SCREENSHOTS"))
                renderer.savePNG((std::filesystem::temp_directory_path() / "ad_overlay.png").string());
            // A pixel close to a corner, away from text and buttons, serves as the sample of the
            // backdrop colour.
            const engine::Color backdrop = frame.at(4, frame.height - 4);
            EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 120) << "a dark backdrop";
            const int w = frame.width, h = frame.height;
            // An exact colour match over more than a third of the window shows that the backdrop
            // spans the view; the text and the close control account for some of the rest.
            EXPECT_GT(frame.count({0, 0, w, h}, [&](engine::Color c) { return c == backdrop; }), w * h / 3);
            const auto close = host.adOverlay().CloseButton().rect();
            // More than a third of the button's rectangle has to be bright, which leaves room for
            // its symbol and edges.
            EXPECT_GT(frame.count({int(close.x), int(close.y), int(close.w), int(close.h)},
                                  [](engine::Color c) { return c.r + c.g + c.b > 500; }),
                      int(close.w * close.h) / 3)
                << "the light close control in its corner";
        }
        if (adFrames == 60 && host.adOverlay().Visible()) { // a second into the ad the player presses Esc
            host.scriptedPointers().injectKey(engine::input::Key::Escape, true);
            host.scriptedPointers().injectKey(engine::input::Key::Escape, false);
        }
        if (BasePopup* pirate = shownPopup(host, PopupType::PIRATE_POPUP); pirate && !restartTapped)
            restartTapped = tapIn(host, *pirate, "RewardButton");
        // The advertisement is not up yet right after the tap, so the loop waits until it has been
        // seen at least once and is gone again.
        if (restartTapped && adFrames > 0 && !host.adOverlay().Visible())
            break;
    }
    ASSERT_TRUE(restartTapped) << "a pirate boarded and the player chose to start over";
    EXPECT_EQ(countdown, "Ends in 3 s") << "as long as the data folder's settings ask";
    // Esc is injected after visible frame 60, and the frame that handles it may still count. Had
    // the key been ignored, the 3 seconds would have given about 180 frames.
    EXPECT_NEAR(adFrames, 61, 1) << "Esc ended it a second in";
    EXPECT_EQ(shownPopup(host, PopupType::PAUSE_POPUP), nullptr) << "Esc went to the ad, not to the popups below it";
    host.shutdown();

    const auto product = readEventFile(run.dataDir, SdkEventFiles::kProductAnalytics);
    const auto shown = eventsNamed(product, "show_interstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(propertyKeys(shown[0]), ElementsAre("result", "reason"));
    EXPECT_EQ(shown[0]["properties"]["result"], "success");
    EXPECT_EQ(shown[0]["properties"]["reason"], "pirate_restart");
    std::vector<std::string> results;
    for (const EventLine& e : eventsNamed(product, "level_analytic"))
        results.push_back(e["properties"]["result_type"].get<std::string>());
    EXPECT_THAT(results, ElementsAre("lose", "exit")) << "the boarding cost the level, then the quit";
}

TEST(AdsAndAnalyticsRun, OfflineTheLevelWaitsUnderTheNoInternetPopupAndNoAdIsAskedFor) {
    SavedRun run("ads_offline");
    std::filesystem::create_directories(run.dataDir);
    std::ofstream(run.dataDir / StandInSettings::kFileName) << R"({"network": {"online": false}})";
    auto clock = std::make_shared<game::testing::ManualClock>();
    HostOptions options = run.options(1);
    options.clock = clock;
    options.online.reset(); // as the data folder's settings say
    GameHost host(options);
    host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
    host.start();
    // Runs the game for a span of clock time. The end is fixed on entry and the clock moves one
    // step per frame, so 5 seconds take about 300 frames at 60 a second.
    auto play = [&](double seconds) {
        for (double end = clock->realtime + seconds; clock->realtime < end;) {
            clock->realtime += engine::core::Time::fixedDeltaTime;
            host.runFrames(1);
        }
    };
    const auto standIns = host.projectContainer().resolve<SdkStandIns>();
    play(5.0);
    EXPECT_NE(shownPopup(host, PopupType::NO_INTERNET_CONNECTION), nullptr);
    // An assertion and not an expectation, because the next line dereferences the level.
    ASSERT_NE(host.levelEntity(), nullptr);
    EXPECT_TRUE(host.levelEntity()->isPause());
    EXPECT_EQ(standIns->AdNetwork()->loadRequests(engine::sdk::AdFormat::Rewarded), 0);
    EXPECT_EQ(standIns->AdNetwork()->loadRequests(engine::sdk::AdFormat::Interstitial), 0);

    standIns->Reachability()->force(std::nullopt); // the device's own answer again: this machine is online
    // Without a network interface the device's own answer is offline as well, so the recovery
    // cannot be observed. Failures recorded before this point still count.
    if (!engine::sdk::Reachability::systemReachable())
        GTEST_SKIP() << "this machine has no network interface up";
    play(2.5);
    EXPECT_EQ(shownPopup(host, PopupType::NO_INTERNET_CONNECTION), nullptr);
    EXPECT_FALSE(host.levelEntity()->isPause()) << "the level goes on by itself";
    // Exactly one request for each format: zero would mean that loading never resumed, two that it
    // was repeated within the 2.5 seconds.
    EXPECT_EQ(standIns->AdNetwork()->loadRequests(engine::sdk::AdFormat::Rewarded), 1) << "within one reload pass";
    EXPECT_EQ(standIns->AdNetwork()->loadRequests(engine::sdk::AdFormat::Interstitial), 1);
}

} // namespace
