/*
 * Tests a canvas from layout to pixels. Layouts are written in units of a reference size and
 * turned into screen rectangles through a scale factor that depends on the screen size and the
 * match value. Pointer events injected into a PointerInput pass through the attached canvas, which
 * hit-tests the press, lets the node it hit capture the pointer, and republishes presses that hit
 * nothing. The drawing tests use a software renderer and read back its pixels. In several tests a
 * hit test or a draw follows a change directly, without a call to updateLayout().
 */
#include "engine/ui/canvas.h"

#include "engine/core/resource_cache.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <cmath>

namespace {

using engine::Color;
using engine::Vector2;
using engine::input::PointerEvent;
using engine::input::PointerInput;
using engine::input::PointerPhase;
using engine::render::Rect;
using engine::ui::Anchor;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::Layout;
using engine::ui::UiNode;

// --- layout ------------------------------------------------------------------------------------------------

struct AnchorCase {
    // Written in reference units of a 1080 x 1920 canvas; the rectangles below are in screen
    // pixels.
    Layout layout;
    Rect at1080;  // screen 1080 x 1920 (scale 1)
    Rect resized; // screen 540 x 960 (scale 0.5)
    // Width grows by 2 and height by 1, and a match of 0.5 weighs both equally: sqrt(2 * 1) = sqrt
    // 2. The screen is then wider than the scaled reference, so anchoring matters as well as
    // scaling.
    Rect wide;    // screen 2160 x 1920 (scale sqrt 2 with match 0.5)
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << "at " << c.at1080.x << " " << c.at1080.y << " size " << c.at1080.w << " " << c.at1080.h;
}

class AnchorsAfterResize : public ::testing::TestWithParam<AnchorCase> {};

// The tolerance absorbs float rounding, which matters for the expected values built from sqrt 2.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << got;
    EXPECT_NEAR(got.y, want.y, 0.01f) << got;
    EXPECT_NEAR(got.w, want.w, 0.01f) << got;
    EXPECT_NEAR(got.h, want.h, 0.01f) << got;
}

TEST_P(AnchorsAfterResize, RectFollowsTheScreen) {
    const AnchorCase& c = GetParam();
    Canvas canvas({1080, 1920}, 0.5f);
    // One node goes through all three screen sizes, so each layout pass has to replace the
    // rectangle the previous one left.
    auto& node = canvas.root().emplaceChild<UiNode>("n");
    node.setLayout(c.layout);
    canvas.setScreenSize(1080, 1920);
    canvas.updateLayout();
    expectRect(node.rect(), c.at1080);
    canvas.setScreenSize(540, 960);
    canvas.updateLayout();
    expectRect(node.rect(), c.resized);
    canvas.setScreenSize(2160, 1920);
    canvas.updateLayout();
    expectRect(node.rect(), c.wide);
}

const float kS = std::sqrt(2.0f);

// Offsets count right and down from the anchor. For the top-right case x is 1080 - 20 - 200 = 860,
// and on the wide screen 2160 - 220 * kS. The centred case gives x = (1080 - 300) / 2 = 390 and y
// = (1920 - 200) / 2 + 100 = 960. The insets of stretch() are left, top, right, bottom: the width
// is 1080 - 10 - 30 = 1040 and the height 1920 - 20 - 40 = 1860.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorsAfterResize,
                         ::testing::Values(
                             // Hugging the top-right corner, 20 px in from both edges.
                             AnchorCase{Layout::at(Anchor::TopRight, {-20, 20}, {200, 100}),
                                        {860, 20, 200, 100},
                                        {430, 10, 100, 50},
                                        {2160 - 220 * kS, 20 * kS, 200 * kS, 100 * kS}},
                             // Centred, moved down by 100.
                             AnchorCase{Layout::at(Anchor::Center, {0, 100}, {300, 200}),
                                        {390, 960, 300, 200},
                                        {195, 480, 150, 100},
                                        {1080 - 150 * kS, 960, 300 * kS, 200 * kS}},
                             // Bottom-left corner.
                             AnchorCase{Layout::at(Anchor::BottomLeft, {10, -10}, {100, 50}),
                                        {10, 1860, 100, 50},
                                        {5, 930, 50, 25},
                                        {10 * kS, 1920 - 60 * kS, 100 * kS, 50 * kS}},
                             // Stretched with insets.
                             AnchorCase{Layout::stretch(10, 20, 30, 40),
                                        {10, 20, 1040, 1860},
                                        {5, 10, 520, 930},
                                        {10 * kS, 20 * kS, 2160 - 40 * kS, 1920 - 60 * kS}},
                             // A bar along the top edge.
                             AnchorCase{
                                 Layout::band(true, 120), {0, 0, 1080, 120}, {0, 0, 540, 60}, {0, 0, 2160, 120 * kS}}), test_names::Printed{});

TEST(CanvasLayout, ChildrenAreLaidOutInsideTheirParent) {
    Canvas canvas({100, 100}, 0.0f);
    canvas.setScreenSize(200, 400); // match width: scale 2
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    auto& panel = canvas.root().emplaceChild<UiNode>("panel");
    panel.setLayout(Layout::at(Anchor::Bottom, {0, 0}, {50, 20}));
    auto& badge = panel.emplaceChild<UiNode>("badge");
    badge.setLayout(Layout::at(Anchor::TopLeft, {5, 5}, {10, 10}));
    canvas.updateLayout();
    // At scale 2 the panel measures 100 x 40, is centred at x = (200 - 100) / 2 = 50 and stands on
    // the bottom edge at y = 400 - 40 = 360.
    expectRect(panel.rect(), {50, 360, 100, 40});
    // The badge's offset of 5 units becomes 10 px from the panel's corner, not from the screen's.
    expectRect(badge.rect(), {60, 370, 20, 20});
    EXPECT_EQ(canvas.root().find("badge"), &badge);
}

TEST(CanvasLayout, ALocalScaleShrinksTheNodeAboutItsPivotWithEverythingBelowIt) {
    Canvas canvas({100, 100}, 0.0f);
    canvas.setScreenSize(200, 400); // scale 2
    auto& panel = canvas.root().emplaceChild<UiNode>("panel");
    panel.setLayout(Layout::at(Anchor::Bottom, {0, 0}, {50, 20})); // 50..150 x 360..400, pivot bottom centre
    auto& badge = panel.emplaceChild<UiNode>("badge");
    badge.setLayout(Layout::at(Anchor::TopLeft, {5, 5}, {10, 10}));
    panel.setScale({0.5f, 0.25f});
    canvas.updateLayout();
    // The pivot at (100, 400) stays put. The width 100 * 0.5 = 50 spreads evenly about x = 100,
    // and the height 40 * 0.25 = 10 grows upwards from y = 400.
    expectRect(panel.rect(), {75, 390, 50, 10});
    // The badge's offset of 10 px shrinks to 5 across and 2.5 down, and its 20 px sides to 10 and
    // 5.
    expectRect(badge.rect(), {80, 392.5f, 10, 5}); // offsets and sizes shrink per axis
    panel.setScale({0.0f, 1.0f});
    EXPECT_EQ(canvas.hitTest({100, 395}), nullptr);
    // Without this the null result could come merely from the node not blocking the pointer; now
    // only the zero scale can explain it.
    panel.setBlocksPointer(true);
    EXPECT_EQ(canvas.hitTest({100, 395}), nullptr) << "a node scaled to nothing is not hit";
    panel.setScale({1.0f, 1.0f});
    // No updateLayout() was called since the scale changed, so this also shows that the hit test
    // works with the current scale.
    EXPECT_EQ(canvas.hitTest({100, 395}), &panel);
}

// A pass lays out only what changed; after each change every rectangle must be the one a pass over the whole tree
// gives.
/// Records when it is shown or hidden.
class ShownRecorder : public UiNode {
public:
    // Keeps a reference to the log, which has to outlive the node.
    ShownRecorder(std::string name, std::vector<std::string>& log) : UiNode(std::move(name)), log_(log) {}

protected:
    // Since all recorders share one log, it also shows the order of the notifications: a parent
    // comes before the nodes below it.
    void onEnable() override { log_.push_back("+" + name()); }
    void onDisable() override { log_.push_back("-" + name()); }

private:
    std::vector<std::string>& log_;
};

TEST(CanvasVisibility, ShowingAndHidingReachExactlyTheNodesWhoseShownStateChanged) {
    std::vector<std::string> log;
    Canvas canvas({1080.0f, 1920.0f});
    auto& panel = canvas.root().emplaceChild<ShownRecorder>("panel", log);
    auto& a = panel.emplaceChild<ShownRecorder>("a", log);
    auto& hidden = panel.emplaceChild<ShownRecorder>("hidden", log);
    hidden.emplaceChild<ShownRecorder>("under-hidden", log);
    a.emplaceChild<ShownRecorder>("under-a", log);
    hidden.setVisible(false);
    // Adding the nodes logged nothing, so these entries all come from setVisible(false). The child
    // is reported too, although its own flag never changed.
    EXPECT_EQ(log, (std::vector<std::string>{"-hidden", "-under-hidden"}));

    struct Step {
        const char* name;
        UiNode* node;
        bool visible;
        std::vector<std::string> expected;
    };
    // The steps build on each other, so their order matters. The third hides a while the panel is
    // already hidden; showing the panel in the fourth therefore reaches neither a nor the node
    // hidden at the start, and a's subtree appears only in the fifth.
    const Step steps[] = {
        {"hiding the panel skips what was hidden already", &panel, false, {"-panel", "-a", "-under-a"}},
        {"the same again does nothing", &panel, false, {}},
        {"a change below a hidden panel shows nothing", &a, false, {}},
        {"showing the panel shows what is visible below it", &panel, true, {"+panel"}},
        {"showing a node shows its subtree", &a, true, {"+a", "+under-a"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before the change so that only this step's notifications are compared.
        log.clear();
        step.node->setVisible(step.visible);
        EXPECT_EQ(log, step.expected);
    }
}

TEST(CanvasLayout, PartialPassesMatchAFullPassAfterEachChange) {
    Canvas canvas({100, 100}, 0.0f);
    canvas.setScreenSize(200, 400);
    UiNode& left = canvas.root().emplaceChild<UiNode>("left");
    left.setLayout(Layout::at(Anchor::TopLeft, {5, 5}, {40, 30}));
    UiNode& leftBadge = left.emplaceChild<UiNode>("leftBadge");
    leftBadge.setLayout(Layout::at(Anchor::BottomRight, {-2, -2}, {8, 8}));
    UiNode& right = canvas.root().emplaceChild<UiNode>("right");
    right.setLayout(Layout::stretch(60, 0, 0, 50));
    UiNode& rightBadge = right.emplaceChild<UiNode>("rightBadge");
    rightBadge.setLayout(Layout::at(Anchor::Center, {1, 1}, {10, 10}));
    UiNode& spare = canvas.root().emplaceChild<UiNode>("spare");
    spare.setLayout(Layout::at(Anchor::Bottom, {0, -3}, {20, 6}));

    struct Change {
        const char* step;
        // A plain function pointer, so the lambdas in the table cannot capture the nodes and look
        // them up by name instead.
        void (*apply)(Canvas&);
    };
    // Being static constexpr, it can be used inside those lambdas without a capture. The name must
    // exist in the tree, since the result of find() is dereferenced unchecked.
    static constexpr auto kNode = [](Canvas& c, const char* name) -> UiNode& { return *c.root().find(name); };
    // The changes accumulate: the sixth moves the parent that the badge was given in the fifth,
    // which checks that a moved child follows its new parent.
    const Change changes[] = {
        {"first pass", [](Canvas&) {}},
        {"parent moves", [](Canvas& c) { kNode(c, "left").setLayout(Layout::at(Anchor::Center, {3, -4}, {40, 30})); }},
        {"child moves", [](Canvas& c) { kNode(c, "rightBadge").setLayout(Layout::at(Anchor::TopLeft, {0, 0}, {5, 5})); }},
        {"parent scales", [](Canvas& c) { kNode(c, "right").setScale({0.5f, 2.0f}); }},
        {"child moves to another parent",
         [](Canvas& c) { kNode(c, "spare").addChild(kNode(c, "right").removeChild(kNode(c, "rightBadge"))); }},
        {"new parent moves", [](Canvas& c) { kNode(c, "spare").setLayout(Layout::stretch(1, 2, 3, 4)); }},
        {"screen resized", [](Canvas& c) { c.setScreenSize(300, 200); }},
    };
    // The pointers stay valid throughout, because changing parents hands the node itself over and
    // does not recreate it.
    const UiNode* nodes[] = {&left, &leftBadge, &right, &rightBadge, &spare};
    for (const Change& change : changes) {
        change.apply(canvas);
        canvas.updateLayout();
        // Copies, not references: the full pass below writes to the same rectangles.
        std::vector<Rect> partial;
        for (const UiNode* n : nodes)
            partial.push_back(n->rect());
        // Forces the next pass to cover the whole tree, whose result is the reference for the
        // partial one.
        canvas.markLayoutDirty();
        canvas.updateLayout();
        for (std::size_t i = 0; i < partial.size(); ++i) {
            const Rect& full = nodes[i]->rect();
            EXPECT_EQ(partial[i], full) << change.step << ": " << nodes[i]->name() << " " << partial[i] << " instead of " << full;
        }
    }
}

// --- pointer routing ---------------------------------------------------------------------------------------

class CanvasInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Equal to the reference size, so the scale is 1 and layout units are screen pixels in the
        // tests below.
        canvas.setScreenSize(400, 400);
        canvas.attach(input);
        button.setLayout(Layout::at(Anchor::TopLeft, {100, 100}, {100, 50})); // x 100..200, y 100..150
        // Adding the subscription to subs keeps it alive for the whole test.
        button.onClick().subscribe([this](const auto&) { ++clicks; }).addTo(subs);
        canvas.onUnhandledPointer()
            .subscribe([this](const PointerEvent& e) { unhandled.push_back(e.phase); })
            .addTo(subs);
    }

    Canvas canvas{{400, 400}, 0.5f};
    PointerInput input;
    // Members are initialised in the order they are declared, so canvas must stay above this
    // reference, which is created from its root.
    Button& button = canvas.root().emplaceChild<Button>("button");
    int clicks = 0;
    std::vector<PointerPhase> unhandled;
    // Declared last and so destroyed first: the subscriptions end while the button, the canvas and
    // the counters their callbacks use still exist.
    engine::rx::CompositeDisposable subs;
};

struct ClickCase {
    const char* name;
    std::vector<Vector2> path; // down at the first point, drags through the middle ones, up at the last
    int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// CanvasInput is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ButtonClicks : public CanvasInput, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, ClickOnlyWhenReleasedInside) {
    const auto& path = GetParam().path;
    input.injectDown(0, path.front());
    // Skips the first and last points, which are the press and the release. A path of two points
    // therefore produces no move at all.
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        input.injectMove(0, path[i]);
    input.injectUp(0, path.back());
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_FALSE(button.isPressed());
}

// The button covers x 100 to 200 and y 100 to 150. What counts is where the press and the release
// happen: leaving in between does not cost the click if the pointer comes back. The last case
// releases at x = 200, which is already outside, so the right edge is exclusive.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(ClickCase{"TapInside", {{150, 120}, {150, 120}}, 1},
                      ClickCase{"SlideWithinTheButton", {{110, 110}, {190, 140}, {195, 145}}, 1},
                      ClickCase{"DraggedOffAndReleasedOutside", {{150, 120}, {300, 300}, {300, 300}}, 0},
                      ClickCase{"DraggedOffAndBack", {{150, 120}, {300, 300}, {150, 130}, {150, 130}}, 1},
                      ClickCase{"PressedOutsideReleasedInside", {{50, 50}, {150, 120}, {150, 120}}, 0},
                      ClickCase{"RightEdgeIsOutside", {{150, 120}, {200, 120}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasInput, PressedStateFollowsThePointer) {
    input.injectDown(0, {150, 120});
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(canvas.isCapturing(0));
    // Leaving the button ends the pressed look but not the capture, which is why moving back in at
    // the next step presses it again.
    input.injectMove(0, {300, 300});
    EXPECT_FALSE(button.isPressed());
    input.injectMove(0, {120, 120});
    EXPECT_TRUE(button.isPressed());
    input.cancelAll(); // focus lost: no click
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(canvas.isCapturing(0));
    // The pointer was captured from the press on, so neither its moves nor the cancel were
    // republished.
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(CanvasInput, PressesOffTheUiAreRepublished) {
    // Who gets the pointer is decided by the press. This one hits nothing, so what follows belongs
    // to the unhandled stream even over the button.
    input.injectDown(1, {10, 10});
    input.injectMove(1, {160, 120}); // dragging over the button later does not press it
    input.injectUp(1, {160, 120});
    EXPECT_EQ(clicks, 0);
    // The injected move arrives as Drag because the pointer is down.
    EXPECT_EQ(unhandled, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Drag, PointerPhase::Up}));
}

TEST_F(CanvasInput, HiddenOrDisabledButtonsDoNotClick) {
    button.setVisible(false);
    input.injectDown(0, {150, 120});
    input.injectUp(0, {150, 120});
    EXPECT_EQ(unhandled.size(), 2u); // invisible: not hit at all

    button.setVisible(true);
    button.setInteractable(false);
    // A button that is not interactable still takes the press, so the count of republished events
    // stays at the 2 from the hidden case and nothing behind it would be reached.
    input.injectDown(0, {150, 120});
    input.injectUp(0, {150, 120});
    EXPECT_EQ(unhandled.size(), 2u); // still blocks the pointer
    button.setInteractable(true);

    input.injectDown(0, {150, 120});
    button.setVisible(false); // hidden while held: the release is a cancel
    input.injectUp(0, {150, 120});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasInput, HitTestsRunFrontToBackByZOrder) {
    auto& cover = canvas.root().emplaceChild<Button>("cover");
    // Covers x 150 to 250, so it overlaps the button between 150 and 200. The point at x = 175
    // lies in both, the one at 120 only in the button.
    cover.setLayout(Layout::at(Anchor::TopLeft, {150, 100}, {100, 50}));
    int coverClicks = 0;
    cover.onClick().subscribe([&](const auto&) { ++coverClicks; }).addTo(subs);

    EXPECT_EQ(canvas.hitTest({175, 120}), &cover); // added later: on top
    EXPECT_EQ(canvas.hitTest({120, 120}), &button);
    // An explicit z-order outranks the order of insertion.
    button.setZOrder(1);
    EXPECT_EQ(canvas.hitTest({175, 120}), &button);
    input.injectDown(0, {175, 120});
    input.injectUp(0, {175, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 0);

    // A child draws over its parent and is hit first; a non-blocking decoration is not hit at all.
    auto& label = button.emplaceChild<Image>("label");
    // Without insets the label fills the whole button, so whether it is hit depends only on its
    // blocking flag.
    label.setLayout(Layout::stretch());
    EXPECT_EQ(canvas.hitTest({120, 120}), &button);
    label.setBlocksPointer(true);
    EXPECT_EQ(canvas.hitTest({120, 120}), &label);
}

TEST_F(CanvasInput, DestroyingAPressedNodeIsSafe) {
    input.injectDown(0, {150, 120});
    ASSERT_TRUE(canvas.isCapturing(0));
    // Hands ownership to the test. The capture has to be dropped at this point and not at
    // destruction, because the node lives on outside the tree until reset().
    auto removed = canvas.root().removeChild(button);
    ASSERT_NE(removed, nullptr);
    EXPECT_FALSE(canvas.isCapturing(0));
    removed.reset();
    // With the capture gone, the release belongs to no node and is republished like one over empty
    // space.
    input.injectUp(0, {150, 120}); // routed nowhere, republished
    EXPECT_EQ(unhandled.back(), PointerPhase::Up);
}

TEST_F(CanvasInput, LayoutChangesWhileHeldAreSeenByTheHitTest) {
    input.injectDown(0, {150, 120});
    // No layout pass is requested here. The release at (150, 120) lies outside the shrunken
    // button, so a click would mean the old rectangle was still in use.
    canvas.setScreenSize(200, 200); // scale halves: the button shrinks to 50..100 x 50..75
    input.injectUp(0, {150, 120});
    EXPECT_EQ(clicks, 0);
}

// --- drawing -----------------------------------------------------------------------------------------------

TEST(CanvasDraw, DrawsVisibleNodesInOrderWithAlpha) {
    auto r = engine::render::Renderer::createSoftware(100, 100);
    r.clear({0, 0, 0, 255});
    Canvas canvas({100, 100});
    canvas.setScreenSize(100, 100);
    auto& back = canvas.root().emplaceChild<Image>("back", Color{255, 0, 0, 255});
    back.setLayout(Layout::at(Anchor::TopLeft, {0, 0}, {60, 60}));
    auto& front = canvas.root().emplaceChild<Image>("front", Color{0, 0, 255, 255});
    front.setLayout(Layout::at(Anchor::TopLeft, {40, 40}, {60, 60}));
    // Both images cover the square from 40 to 60, so the pixel at (50, 50) tells which was drawn
    // last.
    front.setZOrder(-1); // drawn first despite being added later
    auto& hidden = canvas.root().emplaceChild<Image>("hidden", Color{0, 255, 0, 255});
    // Fills the whole canvas. If it were drawn, green would replace the red at (50, 50) and the
    // black in the corner.
    hidden.setLayout(Layout::stretch());
    hidden.setVisible(false);
    auto& faded = canvas.root().emplaceChild<Image>("faded", Color{255, 255, 255, 255});
    faded.setLayout(Layout::at(Anchor::BottomLeft, {0, 0}, {20, 20}));
    faded.setAlpha(0.5f);
    auto& rounded = canvas.root().emplaceChild<Image>("rounded", Color{0, 255, 0, 255});
    rounded.setLayout(Layout::at(Anchor::TopRight, {0, 0}, {20, 20}));
    rounded.setCornerRadius(10);

    canvas.draw(r);
    const auto px = r.readPixels();
    EXPECT_EQ(px.at(50, 50), (Color{255, 0, 0, 255})); // overlap: red is on top
    EXPECT_EQ(px.at(90, 90), (Color{0, 0, 255, 255}));
    // White at alpha 0.5 over black gives about 127.5; the margin allows for rounding in the
    // blend.
    EXPECT_NEAR(px.at(5, 95).r, 128, 3);
    EXPECT_EQ(px.at(90, 10), (Color{0, 255, 0, 255}));
    // A radius of 10 on a 20 px square leaves a circle, so the corner pixel keeps the background
    // colour.
    EXPECT_EQ(px.at(99, 0), (Color{0, 0, 0, 255})); // rounded corner
}

TEST(CanvasDraw, TextIsScaledWithTheCanvas) {
    auto r = engine::render::Renderer::createSoftware(200, 100);
    engine::core::ResourceCache cache;
    engine::render::FontLibrary fonts(cache, ENGINE_TEST_ASSETS_DIR);
    Canvas canvas({200, 100}, 0.0f);
    auto& text = canvas.root().emplaceChild<engine::ui::Text>("t", fonts.acquire("fonts/DejaVuSans.ttf", 20), "Ab");
    text.setLayout(Layout::stretch());

    // Draws the text and returns the width in pixels of what is lit. The text is found by its red
    // channel, which the clear sets to 0.
    auto litWidth = [&] {
        r.clear({0, 0, 0, 255});
        canvas.draw(r);
        const auto px = r.readPixels();
        int minX = 1000;
        int maxX = -1;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
                if (px.at(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        // If nothing is lit, minX stays 1000 and maxX stays -1, and this check fails instead of a
        // meaningless width being passed on.
        EXPECT_GE(maxX, minX);
        EXPECT_NEAR((minX + maxX) / 2.0, canvas.screenSize().x / 2.0, 3.0); // centred
        return maxX - minX + 1;
    };
    const int normal = litWidth();
    // The renderer keeps its 200 x 100 pixels; only the canvas shrinks, so the text is now centred
    // at x = 50 within the upper left part.
    canvas.setScreenSize(100, 50); // scale 0.5
    const int half = litWidth();
    // Half the size is met only roughly, since glyph edges fall on whole pixels.
    EXPECT_NEAR(half, normal / 2.0, 2.0);
}

TEST(CanvasDraw, TextTooLongForItsBoxIsDrawnSmallerInsideIt) {
    auto r = engine::render::Renderer::createSoftware(300, 100);
    engine::core::ResourceCache cache;
    engine::render::FontLibrary fonts(cache, ENGINE_TEST_ASSETS_DIR);
    Canvas canvas({300, 100}, 0.0f);
    auto& text = canvas.root().emplaceChild<engine::ui::Text>("t", fonts.acquire("fonts/DejaVuSans.ttf", 20),
                                                            "A LINE FAR TOO LONG FOR ITS BOX");
    text.setFontSize(20.0f);
    text.setLayout(Layout::at(Anchor::Center, {0, 0}, {120, 40}));
    r.clear({0, 0, 0, 255});
    canvas.draw(r);
    // Read after the draw, which settles both the layout and the rectangle the text really took
    // up.
    const Rect box = text.rect();
    const Rect drawn = text.drawnRect();
    // The text is fitted to the box and not cut off: it fills the width of 120 almost exactly.
    EXPECT_NEAR(drawn.w, box.w, 1.0f) << "shrunk to the box's width";
    EXPECT_GE(drawn.x, box.x - 0.5f);
    EXPECT_LE(drawn.right(), box.right() + 0.5f);
    const auto px = r.readPixels();
    // Checks the pixels themselves, so that drawnRect() is not merely trusted. ASSERT stops at the
    // first stray pixel instead of reporting each one.
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.at(x, y).r > 128) {
                ASSERT_GE(x, box.x - 1) << "lit outside the box";
                ASSERT_LE(x, box.right() + 1) << "lit outside the box";
            }

    text.setText("OK");
    // Drawn over the old picture without a clear, which does no harm because only drawnRect() is
    // examined from here on.
    canvas.draw(r);
    // The width the text has without any fitting, measured at scale 1. It shows that the shrinking
    // done for the long text does not stick to the node.
    const Vector2 natural = r.measureText(*text.font(), "OK", 1.0f);
    EXPECT_NEAR(text.drawnRect().w, natural.x, 0.5f) << "a text that fits keeps its size";
}

} // namespace
