/*
 * Feeds a PointerInput with injected calls or hand-filled SDL events and checks the down, drag and
 * up events that come out. The fixture records all three streams in one vector, so an index into
 * it gives the order of arrival across phases. No window is opened: SDL events go straight to
 * handleEvent, and setWindowSize supplies the sizes for converting coordinates. Keys are tested
 * apart, with subscriptions of their own.
 */
#include "engine/input/pointer_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector2;
using engine::input::Key;
using engine::input::KeyEvent;
using engine::input::kMousePointer;
using engine::input::PointerEvent;
using engine::input::PointerInput;
using engine::input::PointerPhase;
using engine::input::PointerSource;
using engine::rx::CompositeDisposable;

/// Records every pointer event in arrival order.
class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto record = [this](const PointerEvent& e) { events.push_back(e); };
        input.onPointerDown().subscribe(record).addTo(subs);
        input.onPointerDrag().subscribe(record).addTo(subs);
        input.onPointerUp().subscribe(record).addTo(subs);
    }

    PointerInput input;
    std::vector<PointerEvent> events;
    // Declared last and so destroyed first, while the input and the vector used by the
    // subscriptions still exist.
    CompositeDisposable subs;
};

TEST_F(PointerInputTest, DragSequenceFromInjectedEvents) {
    input.injectMove(kMousePointer, {1, 1}); // hover: not a drag
    input.injectDown(kMousePointer, {10, 10});
    input.injectMove(kMousePointer, {15, 12});
    input.injectMove(kMousePointer, {15, 12}); // no movement, no event
    input.injectMove(kMousePointer, {20, 30});
    EXPECT_TRUE(input.isDown(kMousePointer));
    input.injectUp(kMousePointer, {21, 30});
    input.injectUp(kMousePointer, {21, 30}); // not held any more

    // Seven injected calls after the hover and press rules leave four events: one down, two drags
    // and one up.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, (Vector2{10, 10}));
    EXPECT_EQ(events[1].phase, PointerPhase::Drag);
    // A delta is measured from the previous position, not from the press: (15, 12) - (10, 10) =
    // (5, 2), then (20, 30) - (15, 12) = (5, 18). downPosition stays at the press throughout.
    EXPECT_EQ(events[1].delta, (Vector2{5, 2}));
    EXPECT_EQ(events[2].delta, (Vector2{5, 18}));
    EXPECT_EQ(events[2].downPosition, (Vector2{10, 10}));
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[3].position, (Vector2{21, 30}));
    EXPECT_FALSE(events[3].cancelled);
    EXPECT_FALSE(input.isDown(kMousePointer));
    EXPECT_EQ(input.activeCount(), 0u);
}

TEST_F(PointerInputTest, PointersAreTrackedIndependently) {
    input.injectDown(1, {0, 0}, PointerSource::Touch);
    input.injectDown(2, {50, 50}, PointerSource::Touch);
    input.injectDown(1, {9, 9}, PointerSource::Touch); // already held: ignored
    input.injectMove(2, {60, 50});
    EXPECT_EQ(input.primary()->id, 1);
    input.injectUp(1, {0, 0});
    // With pointer 1 lifted, the role of primary passes to the pointer that is still held.
    EXPECT_EQ(input.primary()->id, 2);
    EXPECT_EQ(input.pointer(2)->position, (Vector2{60, 50}));
    // Ends pointer 2 with an ordinary Up event marked as cancelled, so subscribers see every press
    // come to an end.
    input.cancelAll();

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2].id, 2);
    EXPECT_EQ(events[2].phase, PointerPhase::Drag);
    EXPECT_EQ(events[4].id, 2);
    EXPECT_EQ(events[4].phase, PointerPhase::Up);
    EXPECT_TRUE(events[4].cancelled);
    EXPECT_EQ(input.primary(), nullptr);
}

TEST_F(PointerInputTest, MouseAndFingerEventsBecomePointers) {
    input.setWindowSize(200, 100);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 6;
    EXPECT_TRUE(input.handleEvent(e));
    e.button.button = SDL_BUTTON_RIGHT; // only the left button presses
    EXPECT_FALSE(input.handleEvent(e));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL reports finger positions as fractions of the window, so 0.5 and 0.25 in a 200 by 100
    // window become (100, 25). The finger's own id of 1234 is not passed on: the pointer gets id
    // 1.
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 1234;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    EXPECT_TRUE(input.handleEvent(f));
    f.type = SDL_FINGERMOTION;
    f.tfinger.x = 0.75f;
    input.handleEvent(f);
    f.type = SDL_FINGERUP;
    input.handleEvent(f);

    SDL_Event synthetic{}; // SDL's mouse copy of the touch must not press twice
    synthetic.type = SDL_MOUSEMOTION;
    // The mouse button is still held from the first press, so without this mark the motion would
    // pass for a mouse drag and add a fifth event.
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    synthetic.motion.x = 150;
    EXPECT_FALSE(input.handleEvent(synthetic));

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].source, PointerSource::Mouse);
    EXPECT_EQ(events[0].position, (Vector2{5, 6}));
    EXPECT_EQ(events[1].source, PointerSource::Touch);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[1].position, (Vector2{100, 25}));
    EXPECT_EQ(events[2].position, (Vector2{150, 25}));
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[3].id, 1);
    // Lifting the finger must not release the mouse, which is tracked as a separate pointer.
    EXPECT_TRUE(input.isDown(kMousePointer));
}

TEST_F(PointerInputTest, HighDpiMouseIsScaledToPixels) {
    // The output is 800 by 600 pixels for a window of 400 by 300, a factor of 2, so the click at
    // (100, 50) arrives as (200, 100).
    input.setWindowSize(800, 600, 400, 300);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    input.handleEvent(e);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, (Vector2{200, 100}));
}

TEST_F(PointerInputTest, ExtraFingersBeyondTheLimitAreIgnored) {
    for (int i = 1; i <= static_cast<int>(PointerInput::kMaxPointers) + 2; ++i)
        input.injectDown(i, {0, 0}, PointerSource::Touch);
    EXPECT_EQ(input.activeCount(), PointerInput::kMaxPointers);
    // The two presses above the limit must not raise a Down event either, or subscribers would
    // wait for an Up that never comes.
    EXPECT_EQ(events.size(), PointerInput::kMaxPointers);
}

TEST(PointerInputKeys, SdlKeysArriveNamed) {
    PointerInput input;
    std::vector<KeyEvent> keys;
    CompositeDisposable subs;
    input.onKeyDown().subscribe([&](const KeyEvent& k) { keys.push_back(k); }).addTo(subs);
    input.onKeyUp().subscribe([&](const KeyEvent& k) { keys.push_back(k); }).addTo(subs);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    input.handleEvent(e);
    e.key.keysym.sym = SDLK_F11;
    e.key.repeat = 1;
    input.handleEvent(e);
    e.key.keysym.sym = SDLK_F3;
    // The same event struct is reused for each key, so the repeat mark has to be reset by hand.
    e.key.repeat = 0;
    input.handleEvent(e);
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_z;
    input.handleEvent(e);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, Key::Escape);
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].key, Key::F11);
    EXPECT_TRUE(keys[1].repeat);
    EXPECT_EQ(keys[2].key, Key::F3);
    // A key without a name of its own still arrives, as Unknown, and keeps its SDL code so that a
    // subscriber can tell which it was.
    EXPECT_EQ(keys[3].key, Key::Unknown);
    EXPECT_EQ(keys[3].keycode, SDLK_z);
    EXPECT_FALSE(keys[3].down);
}

} // namespace
