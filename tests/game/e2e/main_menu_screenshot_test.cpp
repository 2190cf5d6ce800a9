// End-to-end in a software frame: the main menu is drawn like the game scene, with its start button, readouts and
// navigation bar on screen.
#include "saved_run.h"

#include "game/application_management/i_application_command_service.h"
#include "game/host/game_presenter.h"
#include "game/meta/main_menu_ui.h"
#include "game/meta/navigation_bar_controller.h"
#include "game/meta/start_button_controller.h"
#include "game/meta/main_menu_readouts.h"
#include "game/core/ui/buttons/button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace game;

// Draws the main menu through a software renderer and judges it by pixels: a part counts as drawn
// when enough of its rectangle differs from one background sample. The presenter is built before
// the host because its bindings and popup kit go in through the host options. No frame is run
// between drawing and measuring, so the rectangles read from the menu belong to the picture they
// are compared with.
TEST(MainMenuScreenshot, TheMenuIsDrawnWithItsButtonReadoutsAndBar) {
    game_test::SavedRun run("main_menu_screenshot");
    auto renderer = engine::render::Renderer::createSoftware(GameHost::kViewportWidth, GameHost::kViewportHeight);
    GamePresenter presenter(renderer, defaultAssetsDir());
    HostOptions options = run.options();
    options.projectExtras = [&](engine::di::Container& project) { presenter.installProjectBindings(project); };
    options.popupKit = presenter.popupKit();
    GameHost host(options);
    host.start();
    ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 30));
    // The menu is asked for from a running level, and it is not there at once, hence the second
    // wait.
    host.projectContainer().resolve<IApplicationCommandService>()->ShowMainMenu(MenuType::MainMenu);
    ASSERT_TRUE(host.runUntil([&] { return host.mainMenu() != nullptr; }, 30));
    host.runFrames(2);
    presenter.draw(host);
    const auto frame = renderer.readPixels();
    // The variable only has to exist, whatever its value; the picture then goes to the working
    // directory.
    if (std::getenv("KEEP_SCREENSHOTS")) renderer.savePNG("main_menu.png");

    MainMenuUI& menu = *host.mainMenu();
    // The rectangles below are read straight from the nodes, so the layout has to be current.
    menu.Canvas().updateLayout();
    // Each part covers its rectangle with its own colours, not with the sky or water behind it.
    const auto background = frame.at(frame.width / 2, frame.height / 2 + frame.height / 8);
    // Gives the share of a node's pixels that differ from the background sample: 7000 differing
    // pixels in a 200 by 50 rectangle give 0.7. An empty rectangle counts as not drawn, which also
    // avoids dividing by zero.
    const auto drawn = [&](const engine::ui::UiNode& node) {
        const engine::render::Rect r = node.rect();
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
        if (w <= 0 || h <= 0) return 0.0;
        const int differing = frame.count({x0, y0, w, h}, [&](engine::Color c) { return c != background; });
        return static_cast<double>(differing) / (w * h);
    };
    EXPECT_GT(drawn(menu.StartButton().StartButton()), 0.6) << "the green start button";
    EXPECT_GT(drawn(menu.NavigationBar()), 0.9) << "the navigation bar";
    EXPECT_GT(drawn(menu.Gold()), 0.5) << "the gold readout";
    EXPECT_GT(drawn(menu.Health()), 0.5) << "the health readout";
    // The top left pixel stands for a blank frame; more than a third of all pixels must differ
    // from it.
    EXPECT_GT(frame.count({0, 0, frame.width, frame.height}, [&](engine::Color c) { return c != frame.at(0, 0); }),
              frame.width * frame.height / 3)
        << "the frame is not blank";
    host.shutdown();
}

} // namespace
