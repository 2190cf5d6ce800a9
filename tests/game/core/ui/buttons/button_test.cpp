// The animated button under real pointer routing: press and release inside, leaving the button, a second
// finger, drags that cancel the click and are handed on to a parent, disabling mid-press, and the squeeze
// animation on real time.
#include "recording_sound_service.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/canvas.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/buttons/drag_handlers.h"
#include "game/core/ui/buttons/toggle.h"
#include "game/core/util/consts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using engine::ui::Layout;

/// A scrolling list stand-in: records the drags handed to it.
class DragRecorder : public engine::ui::UiNode, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    DragRecorder() : engine::ui::UiNode("List") { setLayout(Layout::stretch()); }
    void OnBeginDrag(const engine::input::PointerEvent&) override { calls.push_back("begin"); }
    void OnDrag(const engine::input::PointerEvent&) override { calls.push_back("drag"); }
    void OnEndDrag(const engine::input::PointerEvent&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        canvas.setScreenSize(1080, 1920);
        canvas.attach(input);
        list = &canvas.root().emplaceChild<DragRecorder>();
        // A 400 x 200 button centred on (540, 960): x 340..740, y 860..1060.
        button = &list->emplaceChild<Button>("Button", tweens, settings);
        button->setLayout(Layout::at(Anchor::Center, {}, {400.0f, 200.0f}));
        face = &button->emplaceChild<engine::ui::Image>("Face");
        face->setLayout(Layout::at(Anchor::Center, {}, {400.0f, 200.0f}));
        button->SetScaleOnClick(true, face);
        button->SetSoundService(sound);
        button->SetDisableByDragLogic(true, 20.0f);
        subscriptions.add(button->OnClick().subscribe([this](Button*) { ++clicks; }));
        subscriptions.add(Button::OnPressDown().subscribe([this](const Button::PressEvent&) { ++pressDowns; }));
        subscriptions.add(Button::OnPressUp().subscribe([this](const Button::PressEvent&) { ++pressUps; }));
    }

    /// Real time passes while the game's time stands still.
    void pausedFrames(int n) {
        for (int i = 0; i < n; ++i)
            tweens->tick(0.0, 1.0 / 60.0);
    }

    static std::shared_ptr<ButtonSettings> linearSettings() {
        auto s = std::make_shared<ButtonSettings>();
        s->pushUpCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        s->pushDownDuration = 0.1f;
        s->pushUpDuration = 0.1f;
        s->scaleMultiplier = 0.8f;
        return s;
    }

    std::shared_ptr<engine::tween::TweenManager> tweens =
        std::make_shared<engine::tween::TweenManager>(engine::tween::Ease::Linear);
    std::shared_ptr<ButtonSettings> settings = linearSettings();
    std::shared_ptr<testing::RecordingSoundService> sound = std::make_shared<testing::RecordingSoundService>();
    engine::input::PointerInput input;
    engine::ui::Canvas canvas;
    DragRecorder* list = nullptr;
    Button* button = nullptr;
    engine::ui::Image* face = nullptr;
    engine::rx::CompositeDisposable subscriptions;
    int clicks = 0;
    int pressDowns = 0;
    int pressUps = 0;
};

TEST_F(ButtonTest, ReleaseInsideClicksOnceWithTheClickSound) {
    input.injectDown(1, {540, 960});
    EXPECT_TRUE(button->IsPushedDown());
    EXPECT_EQ(clicks, 0);
    input.injectUp(1, {545, 965});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pressDowns, 1);
    EXPECT_EQ(pressUps, 1);
    EXPECT_EQ(sound->sounds, std::vector<std::string>{Consts::UI::ButtonClick});
    EXPECT_TRUE(list->calls.empty()); // no drag without movement
}

TEST_F(ButtonTest, LeavingTheButtonCancelsThePressAndSpringsBack) {
    input.injectDown(1, {540, 960});
    pausedFrames(6); // fully pressed
    EXPECT_NEAR(button->LocalScale(), 0.8f, 1e-4f);
    EXPECT_NEAR(face->layout().size.x, 320.0f, 0.1f);
    input.injectMove(1, {900, 960}); // out of the button: the press ends here
    EXPECT_FALSE(button->IsPushedDown());
    EXPECT_EQ(pressUps, 1);
    input.injectMove(1, {540, 960}); // coming back does not press again
    input.injectUp(1, {540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sound->sounds.empty());
    pausedFrames(6);
    EXPECT_NEAR(button->LocalScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(face->layout().size.x, 400.0f, 0.1f);
}

TEST_F(ButtonTest, ASecondFingerIsIgnoredAndTheFirstStillClicks) {
    input.injectDown(1, {540, 960});
    input.injectDown(2, {600, 960});
    input.injectUp(2, {600, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pressDowns, 1);
    EXPECT_TRUE(button->IsPushedDown());
    input.injectUp(1, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DragPathLongerThanTheLimitCancelsTheClickOnlyWithTheDragLogicOn) {
    struct Case {
        bool disableByDragLogic;
        std::vector<Vector2> path; // moves after pressing at (540, 960)
        int clicks;
    };
    const std::vector<Case> cases = {
        {true, {{570, 960}}, 0},                         // 30 px in one go
        {false, {{570, 960}}, 1},                        // the same with the logic off
        {true, {{550, 960}, {540, 960}, {550, 960}}, 0}, // back and forth: 30 px of path, 10 px apart
        {true, {{550, 960}, {555, 960}}, 1},             // 15 px: still a tap
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        button->SetDisableByDragLogic(c.disableByDragLogic, 20.0f);
        clicks = 0;
        list->calls.clear();
        input.injectDown(1, {540, 960});
        for (Vector2 p : c.path)
            input.injectMove(1, p);
        input.injectUp(1, c.path.back());
        EXPECT_EQ(clicks, c.clicks) << "case " << i;
        EXPECT_FALSE(button->IsPushedDown()) << "case " << i;
        // The drag went on to the list: begin once, every move, end once.
        ASSERT_EQ(list->calls.size(), c.path.size() + 2) << "case " << i;
        EXPECT_EQ(list->calls.front(), "begin");
        EXPECT_EQ(list->calls.back(), "end");
    }
}

TEST_F(ButtonTest, DisabledWhileHeldEndsWithoutClickThenWorksAgain) {
    input.injectDown(1, {540, 960});
    button->SetIsEnabledButton(false);
    input.injectUp(1, {540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pressUps, 0);
    EXPECT_TRUE(sound->sounds.empty());
    EXPECT_FALSE(button->IsPushedDown());
    input.injectDown(1, {540, 960}); // disabled: no press at all
    input.injectUp(1, {540, 960});
    EXPECT_EQ(pressDowns, 1);
    button->SetIsEnabledButton(true);
    input.injectDown(1, {540, 960});
    input.injectUp(1, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenWhileHeldGivesNoClick) {
    input.injectDown(1, {540, 960});
    list->setVisible(false);
    input.injectUp(1, {540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pressUps, 1);                // the press ended as if the finger had left
    EXPECT_FALSE(button->SimulateClick()); // a hidden button cannot be tapped
    list->setVisible(true);
    EXPECT_TRUE(button->SimulateClick());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HidingStopsTheSqueezeWhereItIsAndShowingAgainRestoresTheScale) {
    struct Case {
        const char* name;
        engine::ui::UiNode* hidden;
    };
    const Case cases[] = {{"the button itself", button}, {"the list it is in", list}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.injectDown(1, {540, 960});
        pausedFrames(3); // half pressed
        c.hidden->setVisible(false);
        EXPECT_EQ(tweens->activeCount(), 0u) << "the press animation is killed";
        pausedFrames(6);
        EXPECT_NEAR(button->LocalScale(), 0.9f, 1e-3f) << "not completed either";
        c.hidden->setVisible(true);
        EXPECT_FLOAT_EQ(button->LocalScale(), 1.0f);
        EXPECT_NEAR(face->layout().size.x, 400.0f, 0.1f);
        input.injectUp(1, {540, 960});
        pausedFrames(10);
        EXPECT_FLOAT_EQ(button->LocalScale(), 1.0f);
    }
}

TEST_F(ButtonTest, QuickTapReleasesFromThePartlyPressedScaleOnRealTime) {
    input.injectDown(1, {540, 960});
    pausedFrames(3); // half of the 0.1 s press: scale 0.9
    EXPECT_NEAR(button->LocalScale(), 0.9f, 1e-3f);
    input.injectUp(1, {540, 960});
    // The press jumps to its end when the release starts, but the release starts from 0.9.
    pausedFrames(3);
    EXPECT_NEAR(button->LocalScale(), 0.95f, 1e-3f);
    pausedFrames(4);
    EXPECT_NEAR(button->LocalScale(), 1.0f, 1e-4f);
    EXPECT_EQ(tweens->activeCount(), 0u);
}

TEST(Toggle, ClicksFlipTheValueWhoseStreamStartsWithTheCurrentOne) {
    auto tweens = std::make_shared<engine::tween::TweenManager>();
    Toggle toggle("Sound", "Sound", {300, 100}, tweens);
    std::vector<bool> values;
    auto sub = toggle.OnValueChanged().subscribe([&](bool v) { values.push_back(v); });
    toggle.GetButton().SimulateClick();
    toggle.GetButton().SimulateClick();
    toggle.SetIsOn(true); // unchanged: no notification
    EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
}

} // namespace
} // namespace game
