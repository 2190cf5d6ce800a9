// End-to-end: the gold readout shows the gold the player holds, from the first frame of the first level on and
// right after a booster is bought, and the bought booster floats where the player sees it, as a pick-up of its
// own and not one more animal.
#include "autopilot.h"
#include "presented_run.h"
#include "saved_run.h"

#include "engine/ui/widgets.h"
#include "game/core/boosters/booster_button_controller.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/elements/base_element_view.h"
#include "game/core/elements/element_visual.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/render/world_renderer.h"
#include "game/ui/score_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using namespace game;

// The saved-gold test checks the result for null, as frames may run before the session entity
// exists; the booster test dereferences it directly and so may call this only once the level is
// up.
StatisticEntity* session(GameHost& host) {
    return host.contexts().statistic->getGroup(StatisticMatcher::SessionStatistic()).getSingleEntity();
}

class SavedGoldReadout : public ::testing::TestWithParam<int> {};

TEST_P(SavedGoldReadout, ShowsTheSavedGoldFromTheFirstFrame) {
    const int saved = GetParam();
    game_test::SavedRun run("gold_readout_" + std::to_string(saved));
    // The balance goes into the save before the host is built, so the very first frame already has
    // it to show.
    run.withSaved([&](GameStatService& stats) { stats.SetGoldAmount(saved); });
    GameHost host(run.options(1));
    bool steering = false;
    // The script captures `steering` by reference, so a change made before runFrames takes effect
    // in that same frame.
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        return steering ? game_test::steerToNearestTarget(host) : std::nullopt;
    });
    host.start();
    int shownInPlay = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        steering = frame > 60; // a second of the start screen, then the first drag
        host.runFrames(1);
        StatisticEntity* gold = session(host);
        // From here the saved amount is no longer the right text, so the loop ends at the first
        // change of gold. A null entity just lets the frame go on to the readout check.
        if (gold && gold->scoreAmount().Value != saved)
            break; // the first delivery pays
        const GameUIController* ui = host.gameUI();
        if (!ui || !ui->Score().visibleInHierarchy())
            continue;
        ASSERT_EQ(ui->Score().ScoreText().text(), std::to_string(saved)) << "frame " << frame;
        // Counts only frames with the hand gone. Without this count the test could pass having
        // compared the text on the start screen alone, or never.
        if (!ui->Hand().ActiveInHierarchy())
            ++shownInPlay;
    }
    EXPECT_GT(shownInPlay, 0) << "the readout was up while the boat sailed";
}

// The largest balance lies 647 below the maximum of a 32-bit int, so all ten digits have to come
// through the save and the readout.
INSTANTIATE_TEST_SUITE_P(Balances, SavedGoldReadout, ::testing::Values(120, 500, 2147483000),
                         [](const auto& info) { return "Gold" + std::to_string(info.param); });

struct Screen {
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class BoughtBooster : public ::testing::TestWithParam<Screen> {};

TEST_P(BoughtBooster, TheReadoutShowsWhatIsLeftAndTheBoosterFloatsInView) {
    const Screen screen = GetParam();
    game_test::PresentedRun run("bought_booster_" + std::to_string(screen.width), 1, screen.width, screen.height);
    GameHost& host = *run.host;
    host.projectContainer().resolve<GameStatService>()->SetGoldAmount(173);
    bool steering = false;
    host.setInputScript([&](long long) -> std::optional<engine::Vector2> {
        return steering ? game_test::steerToNearestTarget(host) : std::nullopt;
    });
    host.start();
    // Has to be an ASSERT: the next line dereferences gameUI(), which is null until the interface
    // exists.
    ASSERT_TRUE(run.playUntil(60, [&] { return host.gameUI() && host.gameUI()->Hand().ActiveInHierarchy(); }));
    GameUIController& ui = *host.gameUI();
    run.play(30); // the booster bar has come up
    BoosterButtonController* flash = nullptr;
    for (BoosterButtonController* button : ui.BoosterButtons())
        if (button->Data().boosterType == BoosterType::FLASH)
            flash = button;
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->IsAffordable());
    run.tap(flash->GetButton().rect().center());
    // A single frame separates the tap from the checks, so a readout that catches up later fails.
    run.play(1);
    ASSERT_EQ(session(host)->scoreAmount().Value, 173 - flash->Data().cost);
    // Together with the check above this pins the price: 173 - 150 leaves 23, so a new cost for
    // this booster means a new text here.
    EXPECT_EQ(ui.Score().ScoreText().text(), "23") << "the gold left, though the purchase told nobody";

    // Play starts; the booster is put on the water where the camera shows it.
    steering = true;
    ElementEntity* booster = nullptr;
    const bool placed = run.playUntil(60 * 60, [&] {
        run.draw(); // the camera views the screen's water, as the window shows it
        for (ElementEntity* e : host.contexts().element->getGroup(ElementMatcher::Booster()))
            booster = e;
        return booster != nullptr;
    });
    ASSERT_TRUE(placed) << "the booster was put on the water";
    // Compared with the current gold and not with 23, since deliveries made while waiting may have
    // paid.
    EXPECT_EQ(ui.Score().ScoreText().text(), std::to_string(session(host)->scoreAmount().Value));
    run.play(1); // its view shows
    const auto& camera = host.camera().GameCamera();
    // No frame is played between this read and readPixels, so the position, the camera and the
    // pixels belong to one moment.
    const engine::Vector3 at = booster->position().Value;
    const float size = booster->floatSize().Value;
    EXPECT_TRUE(host.camera().Shows(at, size)) << "on screen, with water around it";
    const engine::Vector2 onScreen = camera.worldToScreen(at);
    const engine::render::Rect water = camera.viewportRect();
    EXPECT_TRUE(water.contains(onScreen)) << "in the water's part of the screen";

    const ElementVisual* visual = booster->view().Value->Visual();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->sprite, "booster_flash") << "its own picture";
    // A booster that also carried an element type would turn up in this group and fail against its
    // own sprite.
    for (ElementEntity* animal : host.contexts().element->getGroup(ElementMatcher::ElementType())) {
        if (animal->hasView() && animal->view().Value->Visual()) {
            EXPECT_NE(animal->view().Value->Visual()->sprite, visual->sprite);
        }
    }

    // The frame shows it: its bright disc around it, a colour nothing else on the water has.
    const engine::render::PixelBuffer frame = run.renderer.readPixels();
    const WorldPalette palette;
    const float a = palette.pickup.a / 255.0f;
    // Blends the translucent disc over the water: with a = 0.5, 200 over 100 gives 150. The cast
    // drops the fraction, which the tolerance of the pixel count absorbs.
    const auto over = [a](std::uint8_t top, std::uint8_t below) {
        return static_cast<int>(top * a + below * (1.0f - a));
    };
    const engine::Color disc{static_cast<std::uint8_t>(over(palette.pickup.r, palette.water.r)),
                             static_cast<std::uint8_t>(over(palette.pickup.g, palette.water.g)),
                             static_cast<std::uint8_t>(over(palette.pickup.b, palette.water.b)), 255};
    const int half = static_cast<int>(camera.worldToScreenLength(size));
    // The square around the booster holds 4 * half * half pixels, and more than `half` must match:
    // with half = 20, over 20 of 1600. The low bar leaves room for the sprite covering much of the
    // disc.
    const int discPixels = frame.count(
        {static_cast<int>(onScreen.x) - half, static_cast<int>(onScreen.y) - half, 2 * half, 2 * half},
        [&](engine::Color c) {
            return std::abs(c.r - disc.r) < 16 && std::abs(c.g - disc.g) < 16 && std::abs(c.b - disc.b) < 16;
        });
    EXPECT_GT(discPixels, half) << "the booster is drawn on its disc";
    // Failed EXPECTs do not stop the test, so the picture is written for them too; a failed ASSERT
    // leaves none. The name holds only the width, so two screens of equal width would overwrite
    // each other.
    run.renderer.savePNG(
        (std::filesystem::temp_directory_path() / ("bought_booster_" + std::to_string(screen.width) + ".png"))
            .string());
}

INSTANTIATE_TEST_SUITE_P(Screens, BoughtBooster, ::testing::Values(Screen{480, 800}, Screen{1280, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
