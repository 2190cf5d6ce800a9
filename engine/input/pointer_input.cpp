/*
 * Converts SDL mouse, finger and key events into window-pixel pointer events and key events, and
 * publishes them to subscribers. handleEvent filters and scales the input, then goes through the
 * same inject and down/up steps that scripted input uses. Those steps share an array of held
 * pointers, which decides whether a down, move or up counts. The array is updated before an event
 * is published, so subscribers see the new state.
 */
#include "engine/input/pointer_input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine::input {

// These are layout-dependent keycodes, not physical key positions. Return and keypad Enter both
// map to Enter; a listener can still tell them apart by the raw keycode in the event.
Key keyFromSdl(std::int32_t keycode) {
    switch (keycode) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_F3:
        return Key::F3;
    case SDLK_F11:
        return Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_p:
        return Key::P;
    default:
        return Key::Unknown;
    }
}

// Sizes below 1 are raised to 1. With 2000 pixels across 1000 points the mouse scale is 2, so a
// mouse x of 300 becomes 600. A point size of 0 gives scale 1.
void PointerInput::setWindowSize(int pixelWidth, int pixelHeight, int pointWidth, int pointHeight) {
    pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
    pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
    mouseScaleX_ = pointWidth > 0 ? pixelWidth_ / static_cast<float>(pointWidth) : 1.0f;
    mouseScaleY_ = pointHeight > 0 ? pixelHeight_ / static_cast<float>(pointHeight) : 1.0f;
    sizeKnown_ = true;
}

Vector2 PointerInput::mouseToPixels(float x, float y) const {
    return {x * mouseScaleX_, y * mouseScaleY_};
}

Vector2 PointerInput::touchToPixels(float x, float y, std::uint32_t windowId) const {
    // Before a size is known, the stored size is still 1 by 1 and would leave touches in SDL's 0
    // to 1 range, so the window named in the event is asked instead.
    if (!sizeKnown_) {
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int pw = 0;
            int ph = 0;
            SDL_GetWindowSizeInPixels(w, &pw, &ph);
            return {x * static_cast<float>(pw), y * static_cast<float>(ph)};
        }
    }
    return {x * pixelWidth_, y * pixelHeight_};
}

bool PointerInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        // Stored here because injectDown and injectUp don't touch mouse_; only injectMove does.
        mouse_ = mouseToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            injectDown(kMousePointer, mouse_, PointerSource::Mouse);
        else
            injectUp(kMousePointer, mouse_);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        mouse_ = mouseToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        injectMove(kMousePointer, mouse_);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        const Vector2 pos = touchToPixels(e.tfinger.x, e.tfinger.y, e.tfinger.windowID);
        PointerState* held = findFinger(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            // A second down for a finger already held is ignored, so one finger never takes two
            // ids.
            if (!held)
                downWithFinger(freeTouchId(), pos, PointerSource::Touch, e.tfinger.fingerId);
        } else if (held && e.type == SDL_FINGERMOTION) {
            injectMove(held->id, pos);
        } else if (held) {
            injectUp(held->id, pos);
        }
        // Finger events count as used even when nothing is published, for example when a finger
        // lifts after cancelAll has already ended its pointer.
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        injectKey(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0, e.key.keysym.sym);
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The event's data1 and data2 are in window coordinates, so the pixel size has to be
            // queried. If the window can't be found, they serve as the pixel size too and the
            // mouse scale becomes 1.
            if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                int pw = 0;
                int ph = 0;
                SDL_GetWindowSizeInPixels(w, &pw, &ph);
                setWindowSize(pw, ph, e.window.data1, e.window.data2);
            } else {
                setWindowSize(e.window.data1, e.window.data2);
            }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            cancelAll();
        }
        // Window events are reported as unused even when they changed the size or cancelled
        // pointers.
        return false;
    default:
        return false;
    }
}

const PointerState* PointerInput::find(PointerId id) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (pointers_[i].id == id)
            return &pointers_[i];
    return nullptr;
}

PointerState* PointerInput::find(PointerId id) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<PointerState*>(std::as_const(*this).find(id));
}

PointerState* PointerInput::findFinger(std::int64_t fingerId) {
    // The source check matters because mouse entries carry finger id 0, which could otherwise
    // match a touch with that id.
    for (std::size_t i = 0; i < count_; ++i)
        if (pointers_[i].source == PointerSource::Touch && pointers_[i].fingerId == fingerId)
            return &pointers_[i];
    return nullptr;
}

// With touches 1 and 3 held, this returns 2. The search ends because the array holds a limited
// number of pointers; when it is full, the id returned is turned down by downWithFinger.
PointerId PointerInput::freeTouchId() const {
    PointerId id = 1;
    while (find(id))
        ++id;
    return id;
}

const PointerState* PointerInput::primary() const {
    return count_ > 0 ? &pointers_[0] : nullptr;
}

// Expects a pointer into the held part of the array. Entries behind it move one place forward, so
// PointerState pointers obtained earlier may then refer to another pointer or to an unused slot.
void PointerInput::remove(const PointerState* p) {
    const auto i = static_cast<std::size_t>(p - pointers_.data());
    // Shift down so the array stays in press order (primary() is the oldest).
    for (std::size_t j = i + 1; j < count_; ++j)
        pointers_[j - 1] = pointers_[j];
    --count_;
}

void PointerInput::downWithFinger(PointerId id, Vector2 position, PointerSource source, std::int64_t fingerId) {
    // A press that is dropped here publishes nothing, and its later moves and up are ignored too,
    // since find won't know the id.
    if (find(id) || count_ == kMaxPointers)
        return;
    pointers_[count_++] = PointerState{id, source, position, position, fingerId};
    down_.onNext(PointerEvent{id, PointerPhase::Down, position, {}, position, source, false});
}

void PointerInput::injectDown(PointerId id, Vector2 position, PointerSource source) {
    downWithFinger(id, position, source, 0);
}

void PointerInput::injectMove(PointerId id, Vector2 position) {
    // Done before the held check so that hovering without a button still updates mousePosition().
    if (id == kMousePointer)
        mouse_ = position;
    PointerState* p = find(id);
    if (!p || p->position == position)
        return;
    const Vector2 delta = position - p->position;
    p->position = position;
    // Copy before publishing: a subscriber may inject events that move the array.
    const PointerEvent ev{id, PointerPhase::Drag, position, delta, p->downPosition, p->source, false};
    drag_.onNext(ev);
}

void PointerInput::up(PointerId id, Vector2 position, bool cancelled) {
    const PointerState* p = find(id);
    if (!p)
        return;
    // The event is built first because remove overwrites the slot p points to. Removal comes
    // before publishing, so a subscriber already sees the pointer as released and may press the
    // same id again.
    const PointerEvent ev{id,        PointerPhase::Up, position, position - p->position, p->downPosition,
                          p->source, cancelled};
    remove(p);
    up_.onNext(ev);
}

void PointerInput::injectUp(PointerId id, Vector2 position) {
    up(id, position, false);
}

// Ends the newest pointer first, which needs no shifting. The count is read again on each round
// because subscribers may inject events in between. Each Up uses the pointer's own last position,
// so its delta is zero.
void PointerInput::cancelAll() {
    while (count_ > 0)
        up(pointers_[count_ - 1].id, pointers_[count_ - 1].position, true);
}

// No key state is kept: repeats and unmatched releases are published as they come.
void PointerInput::injectKey(Key key, bool down, bool repeat, std::int32_t keycode) {
    const KeyEvent ev{key, keycode, down, repeat};
    if (down)
        keyDown_.onNext(ev);
    else
        keyUp_.onNext(ev);
}

} // namespace engine::input
