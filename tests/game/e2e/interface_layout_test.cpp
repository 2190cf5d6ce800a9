// End-to-end in software frames of the window sizes the game is played at (the smallest window first): every text
// of the interface and the popups lies inside the window and is big enough to read, the in-level panels do not
// overlap one another, the walls and everything on the water stay inside the water's part of the screen clear of
// every panel as the camera follows the boat, and each popup's card holds what it shows without holes.
#include "core/ui/popups/popup_card_checks.h"
#include "presented_run.h"

#include "game/core/boosters/booster_button_controller.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/tutorial/infinity_health_tutorial_data.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/ui/health_controller.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include "engine/ui/widgets.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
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

/// The line box of the smallest text a player can still read on the smallest window (about 12 px type).
constexpr float kMinLinePixels = 14.0f;
/// The contrast a price needs against its face to read (the ratio of relative luminances, 1 to 21).
constexpr double kMinContrast = 4.5;

using Panels = std::vector<std::pair<const char*, Rect>>;

double luminance(engine::Color c) {
    const auto channel = [](unsigned char v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(engine::Color a, engine::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
            EXPECT_GE(r.h, kMinLinePixels) << '"' << text->text() << "\" is too small to read";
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
    /// The walls' outer box lies inside the part of the screen the water is drawn in, which lies inside the
    /// window, no panel covers any of it, and every element on the water is inside the walls.
    void expectArenaInView(PresentedRun& run, const Panels& panels, const std::string& moment) {
        SCOPED_TRACE(moment);
        const Screen screen = GetParam();
        const Rect window{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const engine::render::Camera2D& camera = run.host->camera().GameCamera();
        const Rect water = camera.viewportRect();
        const BoxVolume box = run.host->sceneContainer()->resolve<ElementHolder>()->WallController().OuterBox();
        const Rect walls = camera.worldRectToScreen({box.center.x, box.center.z}, {box.size.x, box.size.z});
        const auto inside = [](const Rect& inner, const Rect& outer) {
            return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.right() <= outer.right() + 1 &&
                   inner.bottom() <= outer.bottom() + 1;
        };
        EXPECT_TRUE(inside(water, window)) << "water " << water;
        EXPECT_TRUE(inside(walls, water)) << "walls " << walls << " outside the water " << water;
        for (const auto& [name, panel] : panels)
            EXPECT_FALSE(overlap(panel, walls)) << "the " << name << " " << panel << " covers the walls " << walls;
        auto& elements = *run.host->contexts().element;
        for (ElementEntity* e :
             elements.getGroup(ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position()})))
            EXPECT_TRUE(contains(walls, camera.worldToScreen(e->position().Value)))
                << toString(e->elementType().Value) << " drawn outside the walls";
    }
    Panels playPanels(PresentedRun& run) {
        GameUIController& ui = *run.host->gameUI();
        engine::ui::Canvas& popups = run.host->popupLayer().canvas();
        popups.updateLayout();
        ui.Canvas().updateLayout();
        return {{"health", ui.Health().rect()},
                {"gold", ui.Score().rect()},
                {"rules", ui.Rules().PanelRect()},
                {"pause", popups.root().find("PauseButton")->rect()}};
    }
    Panels startPanels(PresentedRun& run) {
        GameUIController& ui = *run.host->gameUI();
        engine::ui::Canvas& popups = run.host->popupLayer().canvas();
        popups.updateLayout();
        ui.Canvas().updateLayout();
        return {{"rules", ui.Rules().PanelRect()},
                {"hint", ui.Hand().Hint().drawnRect()},
                {"boosters", ui.BoostersMenu().rect()},
                {"pause", popups.root().find("PauseButton")->rect()}};
    }
    /// The card of the popup of `type` on screen holds what it shows, inside the window.
    void expectCardWhole(PresentedRun& run, PopupType type) {
        const auto* popup =
            dynamic_cast<const engine::ui::UiNode*>(run.host->popupLayer().popups().GetShowedPopupByType(type));
        ASSERT_NE(popup, nullptr);
        const Screen screen = GetParam();
        const auto problems =
            game_test::CardProblems(*popup, run.host->popupLayer().canvas().scaleFactor(),
                                    {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }
    /// Plays past the first levels' tutorial with `health` points, steered by `script`, until the popup of `type`
    /// is up and its continue button has come in; checks its texts and its card there and returns it (null when it
    /// never came).
    engine::ui::UiNode* playPastTheTutorialTo(PresentedRun& run, int health, PopupType type,
                                              GameHost::InputScript script) {
        GameHost& host = *run.host;
        auto stats = host.projectContainer().resolve<GameStatService>();
        stats->CompleteTutorial(InfinityHealthTutorialData::kName);
        stats->SetCurrentHP(health);
        host.setInputScript(std::move(script));
        host.start();
        if (!run.playUntil(60 * 300, [&] { return run.showing(type); }))
            return nullptr;
        run.play(60 * 4);
        expectTextsInside(run, "past_tutorial_" + std::to_string(static_cast<int>(type)));
        expectCardWhole(run, type);
        return dynamic_cast<engine::ui::UiNode*>(host.popupLayer().popups().GetShowedPopupByType(type));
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
    expectArenaInView(run, startPanels(run), "start");
    // With no gold every booster is greyed out: its price still reads against its face.
    for (const BoosterButtonController* button : host.gameUI()->BoosterButtons()) {
        ASSERT_FALSE(button->IsAffordable());
        EXPECT_GE(contrast(button->Cost().color(), button->Face().color()), kMinContrast) << button->Cost().text();
    }
    run.play(200);
    expectTextsInside(run, "playing");
    expectPanelsApart(run);
    const auto hintShowing = [&] {
        return host.gameUI()->Rules().CaptionText() == "COLLECT ONLY TARGET ANIMALS" &&
               host.gameUI()->Hand().ActiveInHierarchy();
    };
    // The camera follows the boat round the water; the walls never slide under a panel.
    bool hinted = false;
    for (int look = 0; look < 12 && !hinted; ++look) {
        hinted = run.playUntil(25, hintShowing);
        if (!hinted)
            expectArenaInView(run, playPanels(run), "playing, look " + std::to_string(look));
    }
    ASSERT_TRUE(hinted || run.playUntil(60 * 60, hintShowing)) << "the rule hint shows";
    const Rect hint = host.gameUI()->Hand().Hint().drawnRect();
    EXPECT_FALSE(overlap(hint, host.gameUI()->Rules().PanelRect())) << "the hint line is drawn across the rule strip";
    expectTextsInside(run, "hint");
}

TEST_P(InterfaceLayout, PopupTextsStayInsideTheWindow) {
    PresentedRun run = makeRun("popups");
    GameHost& host = *run.host;
    host.projectContainer().resolve<GameStatService>()->SetCurrentHP(2);
    // The careless player, who lets go of the stick while the pause popup is up and takes it again after.
    host.setInputScript([&run, &host](long long) -> std::optional<engine::Vector2> {
        if (run.showing(PopupType::PAUSE_POPUP)) return std::nullopt;
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    run.play(60);
    run.press(engine::input::Key::Escape);
    run.play(60);
    ASSERT_TRUE(run.showing(PopupType::PAUSE_POPUP));
    expectTextsInside(run, "pause");
    expectCardWhole(run, PopupType::PAUSE_POPUP);
    run.press(engine::input::Key::Escape);
    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::LOSE_POPUP); }));
    run.play(60 * 4); // the continue button has faded in
    expectTextsInside(run, "lose");
    expectCardWhole(run, PopupType::LOSE_POPUP);
}

TEST_P(InterfaceLayout, TheWinPopupOfATutorialLevelHoldsOnlyItsResults) {
    PresentedRun run = makeRun("win");
    GameHost& host = *run.host;
    host.setInputScript([&host](long long) { return game_test::steerToNearestTarget(host); });
    host.start();
    ASSERT_TRUE(run.playUntil(60 * 120, [&] { return run.showing(PopupType::WIN_POPUP); }));
    run.play(60 * 2); // shown, and its continue button has faded in
    expectTextsInside(run, "win");
    expectCardWhole(run, PopupType::WIN_POPUP);
}

/// Whether `offer` (a button of `popup`) is on screen with the video picture beside its reward.
::testing::AssertionResult showsVideo(const engine::ui::UiNode& popup, const char* offer) {
    const engine::ui::UiNode* button = popup.find(offer);
    if (!button || !button->visibleInHierarchy())
        return ::testing::AssertionFailure() << offer << " is not on screen";
    const auto* badge = dynamic_cast<const engine::ui::Image*>(button->find("Badge"));
    if (!badge || !badge->visibleInHierarchy() || !badge->sprite().valid())
        return ::testing::AssertionFailure() << offer << " has no video picture";
    if (!overlap(badge->rect(), button->rect()))
        return ::testing::AssertionFailure() << "the picture is off " << offer;
    return ::testing::AssertionSuccess();
}

TEST_P(InterfaceLayout, PastTheTutorialTheLosePopupsHealthOfferShowsItPlaysAVideo) {
    PresentedRun run = makeRun("video_lose");
    GameHost& host = *run.host;
    engine::ui::UiNode* lose = playPastTheTutorialTo(run, 2, PopupType::LOSE_POPUP, [&host](long long) {
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(showsVideo(*lose, "RewardButton"));
    EXPECT_FALSE(lose->find("TutorialMode")->visibleInHierarchy()) << "no free repair past the tutorial";
}

TEST_P(InterfaceLayout, PastTheTutorialTheWinPopupsOffersShowTheyPlayAVideo) {
    PresentedRun run = makeRun("video_win");
    GameHost& host = *run.host;
    const int health = host.projectContainer().resolve<GameStatService>()->MaxBoatHp() - 10; // some to restore
    engine::ui::UiNode* win = playPastTheTutorialTo(run, health, PopupType::WIN_POPUP, [&host](long long) {
        return game::steerToTargetAvoidingOthers(host, 2.0f);
    });
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(showsVideo(*win, "RewardButton"));
    EXPECT_TRUE(showsVideo(*win, "GoldButton"));
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayout,
                         ::testing::Values(Screen{255, 455}, Screen{320, 480}, Screen{435, 775}, Screen{480, 800},
                                           Screen{540, 960}, Screen{593, 1055}, Screen{1280, 800}, Screen{1920, 1080}),
                         test_names::Printed{});

} // namespace
