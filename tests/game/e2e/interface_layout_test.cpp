// End-to-end in software frames of four screen sizes: every text of the interface and the popups lies inside the
// window, the in-level panels do not overlap one another, and no spawn point or animal lies under a panel.
#include "presented_run.h"

#include "game/core/camera/camera_holder_controller.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/ui/health_controller.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include "engine/ui/widgets.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace game;
using engine::render::Rect;
using game_test::PresentedRun;

struct Screen {
    int width;
    int height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
bool contains(const Rect& r, engine::Vector2 p) { return p.x >= r.x && p.x < r.right() && p.y >= r.y && p.y < r.bottom(); }

void collectTexts(const engine::ui::UiNode& node, std::vector<const engine::ui::Text*>& out) {
    if (!node.visible()) return;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node); text && !text->text().empty())
        out.push_back(text);
    for (const auto& child : node.children()) collectTexts(*child, out);
}

class InterfaceLayout : public ::testing::TestWithParam<Screen> {
protected:
    /// Every text drawn in the last frame lies inside the window.
    void expectTextsInside(PresentedRun& run, const std::string& moment) {
        SCOPED_TRACE(moment);
        keep(run, moment);
        const Screen screen = GetParam();
        const Rect window{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        std::vector<const engine::ui::Text*> texts;
        if (GameUIController* ui = run.host->gameUI()) collectTexts(ui->Canvas().root(), texts);
        collectTexts(run.host->popupLayer().canvas().root(), texts);
        ASSERT_FALSE(texts.empty());
        for (const engine::ui::Text* text : texts) {
            const Rect r = text->drawnRect();
            EXPECT_TRUE(r.x >= window.x - 1 && r.y >= window.y - 1 && r.right() <= window.right() + 1 &&
                        r.bottom() <= window.bottom() + 1)
                << '"' << text->text() << "\" drawn at " << r.x << "," << r.y << " size " << r.w << "x" << r.h;
        }
    }
    /// The readouts, the rule strip and the pause button stand apart, and nothing on the water is under them.
    void expectPanelsApart(PresentedRun& run) {
        GameUIController& ui = *run.host->gameUI();
        engine::ui::Canvas& popups = run.host->popupLayer().canvas();
        popups.updateLayout();
        const engine::ui::UiNode* pause = popups.root().find("PauseButton");
        ASSERT_NE(pause, nullptr);
        const std::vector<std::pair<const char*, Rect>> panels = {{"health", ui.Health().rect()},
                                                                  {"gold", ui.Score().rect()},
                                                                  {"rules", ui.Rules().PanelRect()},
                                                                  {"pause", pause->rect()}};
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(overlap(panels[i].second, panels[j].second))
                    << panels[i].first << " and " << panels[j].first << " overlap";
        const engine::render::Camera2D& camera = run.host->camera().GameCamera();
        auto& elements = *run.host->contexts().element;
        int spawners = 0;
        for (ElementEntity* spawner : elements.getGroup(ElementMatcher::Spawner())) {
            ++spawners;
            for (const auto& [name, panel] : panels)
                EXPECT_FALSE(contains(panel, camera.worldToScreen(spawner->spawnPoint().Value)))
                    << "a spawn point lies under the " << name << " panel";
        }
        EXPECT_GT(spawners, 0);
        for (ElementEntity* e : elements.getGroup(ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position()})))
            for (const auto& [name, panel] : panels)
                EXPECT_FALSE(contains(panel, camera.worldToScreen(e->position().Value)))
                    << toString(e->elementType().Value) << " drawn under the " << name << " panel";
    }
    /// On the start screen the enlarged rule strip, its hint line, the booster bar and the pause button stand apart.
    void expectStartScreenApart(PresentedRun& run) {
        GameUIController& ui = *run.host->gameUI();
        ASSERT_TRUE(ui.Hand().ActiveInHierarchy()) << "the start screen is up";
        ASSERT_TRUE(ui.BoostersMenu().visibleInHierarchy()) << "the booster bar is offered";
        engine::ui::Canvas& popups = run.host->popupLayer().canvas();
        popups.updateLayout();
        const std::vector<std::pair<const char*, Rect>> panels = {
            {"rules", ui.Rules().PanelRect()},
            {"hint", ui.Hand().Hint().drawnRect()},
            {"boosters", ui.BoostersMenu().rect()},
            {"pause", popups.root().find("PauseButton")->rect()}};
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(overlap(panels[i].second, panels[j].second))
                    << panels[i].first << " and " << panels[j].first << " overlap on the start screen";
    }
    void keep(PresentedRun& run, const std::string& moment) {
        if (!std::getenv("KEEP_SCREENSHOTS")) return;
        run.renderer.savePNG((std::filesystem::temp_directory_path() /
                              ("layout_" + ::testing::PrintToString(GetParam()) + "_" + moment + ".png"))
                                 .string());
    }
    PresentedRun makeRun(const std::string& what) {
        const Screen screen = GetParam();
        return PresentedRun(what + ::testing::PrintToString(screen), 1, screen.width, screen.height, 5);
    }
};

TEST_P(InterfaceLayout, TheStartScreenTheRuleHintAndPlayKeepTextsInsideAndPanelsApart) {
    PresentedRun run = makeRun("play");
    GameHost& host = *run.host;
    // The careless player (after a look at the start screen): wrong animals cost health, and in the first levels
    // that brings the rule hint.
    host.setInputScript([&host](long long frame) -> std::optional<engine::Vector2> {
        if (frame < 40) return std::nullopt;
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    run.play(30);
    expectTextsInside(run, "start");
    expectStartScreenApart(run);
    run.play(200);
    expectTextsInside(run, "playing");
    expectPanelsApart(run);
    ASSERT_TRUE(run.playUntil(60 * 60, [&] {
        return host.gameUI()->Rules().CaptionText() == "COLLECT ONLY TARGET ANIMALS" &&
               host.gameUI()->Hand().ActiveInHierarchy();
    })) << "the rule hint shows";
    const Rect hint = host.gameUI()->Hand().Hint().drawnRect();
    EXPECT_FALSE(overlap(hint, host.gameUI()->Rules().PanelRect())) << "the hint line is drawn across the rule strip";
    expectTextsInside(run, "hint");
}

TEST_P(InterfaceLayout, PopupTextsStayInsideTheWindow) {
    PresentedRun run = makeRun("popups");
    GameHost& host = *run.host;
    host.projectContainer().resolve<GameStatService>()->SetCurrentHP(2);
    host.setInputScript([&host](long long) {
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    run.play(60);
    run.press(engine::input::Key::Escape);
    run.play(60);
    ASSERT_TRUE(run.showing(PopupType::PAUSE_POPUP));
    expectTextsInside(run, "pause");
    run.press(engine::input::Key::Escape);
    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::LOSE_POPUP); }));
    run.play(60 * 4); // the continue button has faded in
    expectTextsInside(run, "lose");
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayout,
                         ::testing::Values(Screen{480, 800}, Screen{540, 960}, Screen{1280, 800}, Screen{320, 480}),
                         test_names::Printed{});

} // namespace
