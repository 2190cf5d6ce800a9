// End-to-end in a software frame: a headless run to a win opens the win popup, and the screenshot shows it.
#include "autopilot.h"

#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/game_presenter.h"
#include "game/host/popup_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace game;

/// Pixels of `after` in the rectangle that differ clearly from `before`.
int changedPixels(const engine::render::PixelBuffer& before, const engine::render::PixelBuffer& after, int x0, int y0,
                  int x1, int y1) {
    int changed = 0;
    // The right and bottom edges are excluded. The rectangle must lie within both buffers, which
    // are read at the same coordinates.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto a = before.at(x, y), b = after.at(x, y);
            // Sums the differences of the three channels: 20 on each makes 60 and does not count,
            // 21 on each makes 63 and does.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
        }
    return changed;
}

TEST(WinPopupScreenshot, AWinOpensTheWinPopupAndTheFrameShowsIt) {
    const auto dataDir = std::filesystem::temp_directory_path() / "boat_rescue_win_popup";
    // Clears what an earlier run left, so the picture found later was written by this one.
    std::filesystem::remove_all(dataDir);
    auto renderer =
        engine::render::Renderer::createSoftware(GameHost::kViewportWidth, GameHost::kViewportHeight);
    // Must outlive the host: the options carry its popup kit and a callback that refers to it.
    GamePresenter presenter(renderer, defaultAssetsDir());
    HostOptions options;
    options.seed = 7;
    options.level = 1;
    options.online = true;
    options.dataDir = dataDir;
    options.projectExtras = [&](engine::di::Container& project) { presenter.installProjectBindings(project); };
    options.popupKit = presenter.popupKit();
    {
        GameHost host(options);
        host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
        host.start();
        host.runFrames(30);
        presenter.draw(host);
        const auto playing = renderer.readPixels();
        // Takes the corner pixel as the background and wants more than a tenth of the frame to
        // differ from it.
        EXPECT_GT(playing.count({0, 0, playing.width, playing.height},
                                [&](engine::Color c) { return c != playing.at(0, 0); }),
                  playing.width * playing.height / 10)
            << "the playing frame is drawn, not blank";

        bool opened = false;
        // Gives up after 7200 frames, two minutes at 60 a second, so a run that never wins fails
        // instead of hanging.
        for (int f = 0; f < 60 * 120 && !opened; ++f) {
            host.runFrames(1);
            opened = host.popupLayer().popups().GetShowedPopupByType(PopupType::WIN_POPUP) != nullptr;
        }
        ASSERT_TRUE(opened) << "the win opens the win popup";
        host.runFrames(60); // its show animation settles
        presenter.draw(host);
        const auto won = renderer.readPixels();
        renderer.savePNG((dataDir / "win_popup.png").string());
        EXPECT_TRUE(std::filesystem::exists(dataDir / "win_popup.png"));
        const int w = won.width, h = won.height;
        // The middle half of the width by the middle third of the height. In a 400 by 600 frame
        // that is 200 by 200 pixels, of which more than 10000, a quarter, must have changed.
        const int centre = changedPixels(playing, won, w / 4, h / 3, 3 * w / 4, 2 * h / 3);
        EXPECT_GT(centre, (w / 2) * (h / 3) / 4) << "the popup covers the middle of the screen";
        host.shutdown();
    }
    // Setting the variable to any value keeps the picture. A failed assertion above returns before
    // this line, so the folder then stays until the next run clears it.
    if (!std::getenv("KEEP_SCREENSHOTS")) std::filesystem::remove_all(dataDir);
}

} // namespace
