// End-to-end: on the start screen the player taps a booster's buy button; the gold pays for it, the booster is put
// on the water once play begins, the scripted boat sails to it and picks it up, and it goes. A booster the gold
// does not cover is greyed out and its button does nothing.
#include "autopilot.h"
#include "presented_run.h"

#include "engine/ui/widgets.h"
#include "game/core/boosters/booster_button_controller.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace game;

// Down and up must carry the same id to count as one finger. The steering is scripted separately
// and does not use it.
constexpr engine::input::PointerId kTapFinger = 7;

/// A tap in the middle of `button`, played on the host's pointers like a player's finger.
void tap(GameHost& host, BoosterButtonController& button) {
    // The button's rectangle comes from the last layout, so the layout is refreshed before its
    // centre is taken.
    host.gameUI()->Canvas().updateLayout();
    const engine::Vector2 at = button.GetButton().rect().center();
    // Both events are queued with no frame between them. Callers run a frame before they look at
    // the result.
    host.scriptedPointers().injectDown(kTapFinger, at, engine::input::PointerSource::Touch);
    host.scriptedPointers().injectUp(kTapFinger, at);
}

// Throws when no button has the type, which fails the test at once instead of handing back a null
// to be checked.
BoosterButtonController& buttonFor(GameHost& host, BoosterType type) {
    for (BoosterButtonController* button : host.gameUI()->BoosterButtons())
        if (button->Data().boosterType == type)
            return *button;
    throw std::runtime_error("no button for " + std::string(toString(type)));
}

// Reads the gold of the running session from its single statistic entity, not the amount kept by
// the stat service.
int sessionGold(GameHost& host) {
    return host.contexts()
        .statistic->getGroup(StatisticMatcher::SessionStatistic())
        .getSingleEntity()
        ->scoreAmount()
        .Value;
}

/// The booster elements: waiting to be placed or on the water.
std::vector<ElementEntity*> boosters(GameHost& host) {
    std::vector<ElementEntity*> out;
    host.contexts().element->getGroup(ElementMatcher::BoosterData()).getEntities(out);
    return out;
}

// One host leaves gold in the save, a second one plays with it: first a tap on a booster that is
// too dear, then on one that can be paid, then the trip to fetch it.
TEST(BoosterPurchase, ABoosterBoughtOnTheStartScreenIsPutOnTheWaterAndPickedUpByTheBoat) {
    const auto dataDir = std::filesystem::temp_directory_path() / "boat_rescue_booster_purchase";
    // Anything left by an earlier run would change the starting gold or level, so the folder is
    // emptied first.
    std::filesystem::remove_all(dataDir);
    HostOptions options;
    options.seed = 3;
    options.level = 1;
    options.online = true;
    options.dataDir = dataDir;
    {
        // This host only writes the gold. Its block ends before the next host opens the same
        // folder, so the two never use the save at the same time.
        GameHost saved(options);
        saved.projectContainer().resolve<GameStatService>()->SetGoldAmount(120); // gold won in earlier levels
        saved.shutdown();
    }
    {
        GameHost host(options);
        host.start();
        host.runFrames(3);
        GameUIController* ui = host.gameUI();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->BoosterButtons().size(), 5u) << "one button per booster kind";
        EXPECT_TRUE(ui->BoostersMenu().visibleInHierarchy()) << "offered on the start screen";
        BoosterButtonController& health = buttonFor(host, BoosterType::HEALTH); // costs 100
        BoosterButtonController& flash = buttonFor(host, BoosterType::FLASH);   // costs 150
        EXPECT_EQ(health.Cost().text(), "100");
        EXPECT_TRUE(health.IsAffordable());
        EXPECT_FALSE(flash.IsAffordable());
        EXPECT_FALSE(flash.GetButton().IsEnabledButton());

        // The dear one goes first, while the gold is still 120: 120 is below 150, so the tap must
        // change nothing. The affordable one then leaves 120 - 100 = 20.
        tap(host, flash);
        host.runFrames(1);
        EXPECT_EQ(sessionGold(host), 120) << "too dear: nothing is paid";
        EXPECT_TRUE(boosters(host).empty());

        tap(host, health);
        host.runFrames(1);
        EXPECT_EQ(sessionGold(host), 20);
        ASSERT_EQ(boosters(host).size(), 1u);
        // The same entity is followed from here to the pick-up, so the steering script can wait
        // for it to get its position.
        ElementEntity* booster = boosters(host).front();
        EXPECT_FALSE(health.IsAffordable()) << "20 gold left";
        EXPECT_TRUE(host.levelEntity()->isPause()) << "the taps did not start the level";

        // The player starts to steer: the start screen ends, the booster is placed, the boat goes to fetch it.
        bool placed = false;
        host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
            ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
            // Until the booster is on the water there is nothing to sail to, but the stick must
            // still be pushed: this first steering is what ends the start screen.
            if (!booster->isBooster() || !booster->hasPosition() || !boat || !boat->hasPosition())
                return engine::Vector2{0.0f, -1.0f};
            placed = true;
            const engine::Vector2 delta = (booster->position().Value - boat->position().Value).xz();
            // Lets go of the stick within 0.001 units of the booster, since a vector of almost no
            // length has no usable direction.
            return delta.sqrMagnitude() > 1e-6f ? std::optional(delta.normalized()) : std::nullopt;
        });
        bool collected = false;
        // At most 1800 frames, checked after each one, because the booster is removed soon after
        // it is activated and a later look could miss it.
        for (int f = 0; f < 60 * 30 && !collected; ++f) {
            host.runFrames(1);
            collected = booster->isActivateBooster();
        }
        EXPECT_TRUE(placed) << "put on the water at a spawner";
        ASSERT_TRUE(collected) << "the boat picked it up";
        // Read before the frames that let the booster disappear, while its components are still
        // there.
        EXPECT_EQ(booster->boosterType().Value, BoosterType::HEALTH);
        EXPECT_FALSE(ui->BoostersMenu().visibleInHierarchy()) << "the boosters menu went with the start screen";
        host.setInputScript({});
        host.runFrames(90); // its view's reaction, then it is gone
        EXPECT_TRUE(boosters(host).empty());
        host.shutdown();
    }
    std::filesystem::remove_all(dataDir);
}

// Holds a buy button through the end of the start screen, a whole level and the change to level 2.
// The finger is lifted only after the last check, so the button has to recover its size without a
// release.
TEST(BoosterPurchase, AButtonHeldWhenTheBarGoesIsAtFullSizeWhenTheBarComesBack) {
    game_test::PresentedRun run("booster_held", 1);
    GameHost& host = *run.host;
    bool playing = false;
    host.setInputScript(
        [&](long long) { return playing ? game_test::steerToNearestTarget(host) : std::optional<engine::Vector2>{}; });
    // Exactly the health booster's price, so the button is enabled and reacts to the press.
    host.projectContainer().resolve<GameStatService>()->SetGoldAmount(100); // the health booster can be bought
    host.start();
    host.runFrames(3);
    ASSERT_NE(host.gameUI(), nullptr);
    BoosterButtonController& health = buttonFor(host, BoosterType::HEALTH);
    host.gameUI()->Canvas().updateLayout();
    const engine::Vector2 at = health.GetButton().rect().center();
    // Only the down event is sent here. The frames that follow give the squeeze time to show.
    host.scriptedPointers().injectDown(kTapFinger, at, engine::input::PointerSource::Touch);
    host.runFrames(10);
    // Needed for the final check to mean something: a button that never shrank would be at full
    // size anyway.
    ASSERT_LT(health.GetButton().LocalScale(), 1.0f) << "squeezed";

    // Another finger steers: the start screen and its booster bar go while the button is still held.
    playing = true;
    ASSERT_TRUE(host.runUntil([&] { return !host.gameUI()->BoostersMenu().visibleInHierarchy(); }, 120));

    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::WIN_POPUP); })) << "level 1 is won";
    playing = false;
    // Escape is pressed anew at each check, until the win popup has given way to level 2.
    ASSERT_TRUE(run.playUntil(60 * 5, [&] {
        run.press(engine::input::Key::Escape);
        return host.levelEntity()->levelConfiguration().Value->level == 2;
    }));
    host.runFrames(2);
    ASSERT_TRUE(host.gameUI()->BoostersMenu().visibleInHierarchy()) << "the next start screen";
    EXPECT_FLOAT_EQ(health.GetButton().LocalScale(), 1.0f) << "shown again at full size";
    host.scriptedPointers().injectUp(kTapFinger, at);
}

// One amount of saved gold and what a single tap should do with it. When nothing is bought,
// `goldAfter` equals `gold`.
struct GoldCase {
    const char* name;
    int gold;    // saved before the level starts
    bool bought; // the health booster costs 100
    int goldAfter;
};

void PrintTo(const GoldCase& c, std::ostream* os) {
    *os << c.name;
}

class BoosterPrice : public ::testing::TestWithParam<GoldCase> {};

TEST_P(BoosterPrice, ATapOnTheBuyButtonBuysForGoldAtLeastThePrice) {
    const GoldCase& c = GetParam();
    HostOptions options;
    options.seed = 3;
    options.level = 1;
    options.online = true;
    options.dataDir = std::filesystem::temp_directory_path() / ("boat_rescue_booster_price_" + std::string(c.name));
    std::filesystem::remove_all(options.dataDir);
    {
        GameHost saved(options);
        saved.projectContainer().resolve<GameStatService>()->SetGoldAmount(c.gold);
        saved.shutdown();
    }
    {
        GameHost host(options);
        host.start();
        host.runFrames(3);
        ASSERT_NE(host.gameUI(), nullptr);
        BoosterButtonController& health = buttonFor(host, BoosterType::HEALTH);
        // The table's amounts are built round this price, so a changed price stops the test here
        // instead of giving misleading results below.
        ASSERT_EQ(health.Data().cost, 100);
        EXPECT_EQ(health.IsAffordable(), c.bought);
        tap(host, health);
        host.runFrames(1);
        EXPECT_EQ(sessionGold(host), c.goldAfter);
        EXPECT_EQ(boosters(host).size(), c.bought ? 1u : 0u);
        // Holds for every row: 0, 99 and 20 are all below 100.
        EXPECT_FALSE(health.IsAffordable()) << "what is left does not buy another";
        host.shutdown();
    }
    std::filesystem::remove_all(options.dataDir);
}

// 100 and 99 sit on either side of the limit, so a comparison that wrongly asked for more than the
// price would fail the first row.
INSTANTIATE_TEST_SUITE_P(Gold, BoosterPrice,
                         ::testing::Values(GoldCase{"ExactlyThePrice", 100, true, 0},
                                           GoldCase{"OneBelowThePrice", 99, false, 99},
                                           GoldCase{"AboveThePrice", 120, true, 20}),
                         [](const ::testing::TestParamInfo<GoldCase>& info) { return std::string(info.param.name); });

// A window size in pixels. It also names the test and its data folder, so each size may appear
// only once.
struct Screen {
    int width;
    int height;
    bool waterStaysClear; // the screens the bar is laid out to leave the whole water visible on
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BoosterBarLayout : public ::testing::TestWithParam<Screen> {};

// Sets the screen size by hand, then compares two rectangles in pixels: the booster bar from the
// UI layout, and the water from the walls' positions as the camera projects them.
TEST_P(BoosterBarLayout, FitsTheScreenAndKeepsOffTheWater) {
    const Screen screen = GetParam();
    HostOptions options;
    options.level = 1;
    options.online = true;
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("boat_rescue_booster_bar_" + std::to_string(screen.width) + "x" + std::to_string(screen.height));
    std::filesystem::remove_all(options.dataDir);
    {
        GameHost host(options);
        host.start();
        ASSERT_TRUE(game_test::playUntil(host, 60, [&] {
            return host.gameUI() && host.gameUI()->Hand().ActiveInHierarchy();
        })) << "the start screen offers the boosters";
        GameUIController& ui = *host.gameUI();
        // The water's place on the screen, as the presenter gives it to the camera every frame.
        ui.SetScreenSize(screen.width, screen.height);
        // Must follow the new screen size, from which the UI works out the water's viewport. With
        // the old viewport the walls would be projected for another screen.
        host.camera().SetViewport(ui.WaterViewport());
        host.runFrames(1);
        ui.Canvas().updateLayout();

        const engine::render::Rect bar = ui.BoostersMenu().rect();
        EXPECT_GE(bar.x, 0.0f);
        EXPECT_GE(bar.y, 0.0f);
        EXPECT_LE(bar.x + bar.w, static_cast<float>(screen.width));
        EXPECT_LE(bar.y + bar.h, static_cast<float>(screen.height));
        for (const BoosterButtonController* button : ui.BoosterButtons()) {
            const engine::render::Rect r = button->rect();
            // Half a pixel of slack on each side absorbs rounding in the layout.
            EXPECT_TRUE(r.x >= bar.x - 0.5f && r.y >= bar.y - 0.5f && r.x + r.w <= bar.x + bar.w + 0.5f &&
                        r.y + r.h <= bar.y + bar.h + 0.5f)
                << "every button inside the bar";
        }

        // The water on screen: the area the walls enclose (their centre lines), as the game camera shows it.
        engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        // Grows a box round all the wall positions. It is flat, so the world's z is kept in the
        // vector's y.
        for (const WallElementView* wall : host.sceneContainer()->resolve<ElementHolder>()->WallController().Walls()) {
            const engine::Vector3 p = wall->Position();
            low = {std::min(low.x, p.x), std::min(low.y, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.z)};
        }
        const auto& camera = host.camera().GameCamera();
        const engine::Vector2 a = camera.worldToScreen(low);
        const engine::Vector2 b = camera.worldToScreen(high);
        // The two projected corners are sorted again, since the lower world corner need not be the
        // upper left one on screen. The result is cut to the screen, so water beyond its edges
        // does not count.
        const float left = std::max(std::min(a.x, b.x), 0.0f),
                    right = std::min(std::max(a.x, b.x), 1.0f * screen.width);
        const float top = std::max(std::min(a.y, b.y), 0.0f),
                    bottom = std::min(std::max(a.y, b.y), 1.0f * screen.height);
        // An empty water area would overlap nothing and let the check below pass for no reason.
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);
        // Strict comparisons let the two share an edge: a bar that starts at y = 700 does not
        // overlap water that ends at y = 700.
        const bool overlaps = bar.x < right && bar.x + bar.w > left && bar.y < bottom && bar.y + bar.h > top;
        if (screen.waterStaysClear) {
            EXPECT_FALSE(overlaps) << "bar " << bar << ", water " << left << ".." << right << " x " << top << ".."
                                   << bottom;
        }
        host.shutdown();
    }
    std::filesystem::remove_all(options.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoosterBarLayout,
                         ::testing::Values(Screen{1280, 800, true}, Screen{480, 800, true}, Screen{540, 960, true},
                                           Screen{320, 480, true}, Screen{255, 455, true}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
