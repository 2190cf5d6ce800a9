// ui_tweens.json: settings and controller templates are read and checked at load, with errors that name the file
// and the value; the shipped templates fit the game's popups and menus; a controller built from a template plays
// its strategies.
#include "game/core/ui/tweens/ui_tween_configuration.h"

#include "core/configuration/config_fixture.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/no_internet_connection_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui/tweens/visual_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace game {
namespace {

// Both case tables edit a copy of this document, so it has to load cleanly by itself: an error
// case breaks one thing and expects that one error. An empty node name means the element itself,
// and an empty strategy key is the default for states without a strategy of their own. The panel's
// "show" therefore plays "in", and its "hide" falls back to "out". "pop" is used by no controller
// and is there only to be read.
constexpr const char* kValid = R"({
  "settings": {
    "in": {"tween": "scale", "scale": 1, "duration": 0.5, "delay": 0, "curve": "Linear"},
    "out": {"tween": "scale", "scale": 0.5, "duration": 0.5, "delay": 0, "curve": [[0, 0], [1, 1]]},
    "fade": {"tween": "opacity", "value": 0, "duration": 0.25, "delay": 0, "curve": "Linear"},
    "unfade": {"tween": "opacity", "value": 1, "duration": 0.25, "delay": 0, "curve": "Linear"},
    "slide": {"tween": "offset", "offset": [0, -100], "duration": 0.25, "delay": 0.25, "curve": "OutQuad"},
    "pop": {"tween": "animator", "state": "Pop", "params": {"setTriggers": ["go"], "setBool": [{"title": "on", "value": true}]}}
  },
  "controllers": {
    "panel": {"tweeners": [{"node": "Panel", "tween": "scale",
                            "strategies": [{"key": "show", "settings": "in"}, {"key": "", "settings": "out"}]}]},
    "screen": {"useUnscaledDeltaTime": true,
               "controllers": [{"node": "", "controller": "panel"}],
               "tweeners": [{"node": "", "tween": "opacity",
                             "strategies": [{"key": "show", "settings": "unfade"}, {"key": "hide", "settings": "fade"}]},
                            {"node": "Panel", "tween": "offset", "strategies": [{"key": "hide", "settings": "slide"}]}]}
  }
})";

TEST(UiTweenConfiguration, ABuiltControllerPlaysTheTemplatesStrategiesOnTheNamedNodes) {
    const UiTweenConfiguration config = readUiTweens(parseJsonDocument(kValid, "ui_tweens.json"));
    engine::tween::TweenManager tweens;
    engine::ui::UiNode screen("Screen");
    auto& panel = screen.emplaceChild<engine::ui::UiNode>("Panel");
    // "screen" brings the "panel" template in as a child controller on the same element, so the
    // panel is scaled by the child and moved by the screen's own tween.
    auto visual = config.Build("screen", screen, tweens);
    ASSERT_NE(visual, nullptr);
    EXPECT_TRUE(visual->UseUnscaledDeltaTime());
    EXPECT_EQ(visual->Controllers().size(), 1u);
    EXPECT_EQ(visual->Tweeners().size(), 2u);
    // Check returns a list of problems, and an empty list means that the nodes named by the
    // template and its child were found.
    EXPECT_TRUE(config.Check("screen", screen).empty());

    // The longest parts end at 0.5 s: the scale runs 0.5 s, and the slide waits 0.25 s and then
    // moves for 0.25 s. Sixty frames make a full second, so the limit leaves room and still stops
    // the loop if the hide never completes.
    auto hidden = visual->Hide(false);
    for (int i = 0; i < 60 && !hidden.isDone(); ++i)
        tweens.tick(0.0, 1.0 / 60.0); // on real time: the game's clock may stand still
    EXPECT_TRUE(hidden.isDone());
    EXPECT_FLOAT_EQ(screen.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel.scale().x, 0.5f) << "hide falls back to the panel's empty-key strategy";
    // The slide belongs to the screen's own tweeners, so this value shows that the parent's
    // delayed tween ran along with the child's scale.
    EXPECT_FLOAT_EQ(panel.layout().offset.y, -100.0f);

    // An unknown controller name gives null and does not throw, so a caller has to test the
    // result.
    EXPECT_EQ(config.Build("missing", screen, tweens), nullptr);
}

TEST(UiTweenConfiguration, NodesTheElementLacksAreLeftOutAndReported) {
    const UiTweenConfiguration config = readUiTweens(parseJsonDocument(kValid, "ui_tweens.json"));
    engine::tween::TweenManager tweens;
    // This element has no children, so the empty node name resolves and "Panel" does not.
    engine::ui::UiNode bare("Bare");
    const auto problems = config.Check("screen", bare);
    ASSERT_EQ(problems.size(), 2u);
    // The child template's problem comes first. Each pointer leads to the template that names the
    // node, so the panel's problem is listed under "panel" although the check began at "screen".
    EXPECT_EQ(problems[0], "ui_tweens.json: /controllers/panel/tweeners/0: no node \"Panel\" in \"Bare\"");
    EXPECT_EQ(problems[1], "ui_tweens.json: /controllers/screen/tweeners/1: no node \"Panel\" in \"Bare\"");
    // Build goes on after a missing node: of the two tweeners of "screen", the one on "Panel" is
    // dropped and the one on the element stays.
    auto visual = config.Build("screen", bare, tweens);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->Tweeners().size(), 1u) << "the fade of the element itself still plays";
}

TEST(UiTweenConfiguration, ErrorsNameTheFileAndTheValue) {
    // Each edit breaks a fresh copy of the valid document. The pointer must match exactly, while
    // the message is only a fragment looked for in the error text.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        std::string pointer;
        std::string message;
    };
    const Case cases[] = {
        {"unknown key", [](auto& j) { j["settings"]["in"]["scales"] = 1; }, "/settings/in/scales", "unknown key"},
        {"unknown tween", [](auto& j) { j["settings"]["in"]["tween"] = "spin"; }, "/settings/in/tween", "spin"},
        {"unknown ease", [](auto& j) { j["settings"]["in"]["curve"] = "Bouncy"; }, "/settings/in/curve", "Bouncy"},
        {"negative duration", [](auto& j) { j["settings"]["in"]["duration"] = -1; }, "/settings/in/duration",
         "out of range"},
        {"fade that never ends",
         [](auto& j) {
             // The curve stops at 0.9, so the opacity gets only nine tenths of the way to its
             // target. A fade counts as finished when it arrives, so this one would keep its play
             // waiting for good.
             j["settings"]["fade"]["curve"] = {{0, 0}, {1, 0.9}};
         },
         "/settings/fade/curve", "never finishes"},
        {"offset without y", [](auto& j) { j["settings"]["slide"]["offset"] = {5}; }, "/settings/slide/offset",
         "at least 2"},
        {"settings that do not exist",
         [](auto& j) { j["controllers"]["panel"]["tweeners"][0]["strategies"][0]["settings"] = "nope"; },
         "/controllers/panel/tweeners/0/strategies/0/settings", "no settings \"nope\""},
        {"settings of another tween",
         [](auto& j) { j["controllers"]["panel"]["tweeners"][0]["strategies"][0]["settings"] = "fade"; },
         "/controllers/panel/tweeners/0/strategies/0/settings", "another kind"},
        {"two strategies for one state",
         [](auto& j) { j["controllers"]["panel"]["tweeners"][0]["strategies"][1]["key"] = "show"; },
         "/controllers/panel/tweeners/0/strategies/1/key", "has a strategy already"},
        {"child that does not exist",
         [](auto& j) { j["controllers"]["screen"]["controllers"][0]["controller"] = "nope"; },
         "/controllers/screen/controllers/0/controller", "no controller \"nope\""},
        {"template inside itself",
         [](auto& j) {
             // The screen already contains the panel, so this closes the loop screen, panel,
             // screen. The outer braces make an array of one object; with one pair less the value
             // would be a plain object. The loop is reported at the screen's reference to the
             // panel, not at the entry added here.
             j["controllers"]["panel"]["controllers"] = {{{"node", ""}, {"controller", "screen"}}};
         },
         "/controllers/screen/controllers/0/controller", "contains itself"},
        // What a show leaves on screen must be there to see and tap.
        {"show at scale 0", [](auto& j) { j["settings"]["in"]["scale"] = 0; }, "/settings/in/scale", "too small"},
        {"show at a tiny scale", [](auto& j) { j["settings"]["in"]["scale"] = 1e-6; }, "/settings/in/scale",
         "too small"},
        {"show almost transparent", [](auto& j) { j["settings"]["unfade"]["value"] = 0.1; }, "/settings/unfade/value",
         "too faint"},
        {"show whose curve ends short of its scale",
         [](auto& j) {
             // With the last key at 0 the scale ends where it started, whatever target is set, so
             // the show would have no lasting effect.
             j["settings"]["in"]["curve"] = {{0, 0}, {1, 0}};
         },
         "/settings/in/curve", "must end at 1"},
        {"show whose y curve ends short of its scale",
         [](auto& j) {
             // The y curve is held to the same rule on its own: the common curve still ends at 1,
             // but this one stops at 0.5.
             j["settings"]["in"]["yCurve"] = {{0, 0}, {1, 0.5}};
         },
         "/settings/in/yCurve", "must end at 1"},
        {"the default strategy shows too small",
         [](auto& j) {
             j["settings"]["out"]["scale"] = 0.1;
             // Without the "show" entry the empty key plays on show as well, so "out" now has to
             // meet the rules for a show. While "show" has its own strategy, even a scale of 0 in
             // "out" is accepted, as the next test checks.
             j["controllers"]["panel"]["tweeners"][0]["strategies"].erase(0);
         },
         "/settings/out/scale", "too small"},
        {"a fade out that nothing fades in again",
         [](auto& j) { j["controllers"]["screen"]["tweeners"][0]["strategies"].erase(0); },
         "/controllers/screen/tweeners/0/strategies", "no strategy shows it again"},
    };
    for (const Case& c : cases) {
        // Parsing again for every case keeps one edit from leaking into the next.
        nlohmann::json j = nlohmann::json::parse(kValid);
        c.edit(j);
        // Only ConfigError is caught here. An exception of another type leaves the loop and fails
        // the test.
        try {
            (void)readUiTweens(parseJsonDocument(j.dump(), "ui_tweens.json"));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file(), "ui_tweens.json") << c.name;
            EXPECT_EQ(e.pointer(), c.pointer) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// These are the counterparts of the rejected cases: values that look extreme but leave a usable
// screen, so the checks must not grow strict enough to refuse them.
TEST(UiTweenConfiguration, ShowsAndHidesADesignerCouldMeanAreKept) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
    };
    const Case cases[] = {
        {"hide shrinking to nothing", [](auto& j) { j["settings"]["out"]["scale"] = 0; }},
        {"show overshooting to ten times the size", [](auto& j) { j["settings"]["in"]["scale"] = 10; }},
        {"show at a quarter of the opacity", [](auto& j) { j["settings"]["unfade"]["value"] = 0.25; }},
        {"show overshooting on its way to 1",
         [](auto& j) {
             // The curve peaks at 1.2 on the way, but only its end matters to the check, and that
             // is 1.
             j["settings"]["in"]["curve"] = {{0, 0}, {0.7, 1.2}, {1, 1}};
         }},
        {"hide that only slides away",
         [](auto& j) {
             // A hide may move a node as far as it likes, since the limits on what stays visible
             // concern shows.
             j["settings"]["slide"]["offset"] = {0, -10000};
         }},
        {"hide that keeps the node visible without a show",
         [](auto& j) {
             // Erasing the "show" entry alone is an error in the table above, because a fade to 0
             // would leave the element invisible for good. Ending at 0.5 keeps it visible, so no
             // show is needed.
             j["settings"]["fade"]["value"] = 0.5;
             j["controllers"]["screen"]["tweeners"][0]["strategies"].erase(0);
         }},
    };
    for (const Case& c : cases) {
        nlohmann::json j = nlohmann::json::parse(kValid);
        c.edit(j);
        EXPECT_NO_THROW((void)readUiTweens(parseJsonDocument(j.dump(), "ui_tweens.json"))) << c.name;
    }
}

// This reads the real configuration, so renaming a node in a popup or menu without changing the
// templates fails here.
TEST(UiTweenConfiguration, TheShippedTemplatesFitEveryPopupAndMenuOfTheGame) {
    const UiTweenConfiguration config = loadUiTweens(testing::shippedConfigDir());
    PopupKit kit;
    kit.tweens = std::make_shared<engine::tween::TweenManager>();
    kit.scheduler = std::make_shared<engine::tasks::Scheduler>();
    WinPopup win(kit);
    LosePopup lose(kit);
    PiratePopup pirate(kit);
    PausePopup pause(kit);
    RateUsPopup rateUs(kit);
    NoInternetConnectionPopup noInternet(kit);
    // The list type is spelled out because the addresses have different pointer types, from which
    // a plain braced list could not deduce a common one.
    for (engine::ui::UiNode* popup :
         std::initializer_list<engine::ui::UiNode*>{&win, &lose, &pirate, &pause, &rateUs, &noInternet})
        EXPECT_EQ(config.Check("popup", *popup), std::vector<std::string>{}) << popup->name();
    GameUIController ui;
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(config.Check("upperMenu", ui.UpperMenu()), std::vector<std::string>{});
    EXPECT_EQ(config.Check("boostersMenu", ui.BoostersMenu()), std::vector<std::string>{});
}

} // namespace
} // namespace game
