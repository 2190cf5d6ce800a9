#pragma once
// PointerInput: turns SDL mouse and finger events into one pointer model (down / drag / up with ids) and key
// events, keeps the current state and publishes rx streams. Tests inject events directly, without SDL.
#include "engine/input/input_events.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

#include <array>
#include <cstddef>
#include <cstdint>

union SDL_Event;

namespace engine::input {

/// What PointerInput knows about one held pointer.
struct PointerState {
    PointerId id = kMousePointer;
    PointerSource source = PointerSource::Mouse;
    Vector2 position;
    Vector2 downPosition;
    std::int64_t fingerId = 0; ///< SDL finger id for touches.
};

/// Mouse (left button) and touch are the same kind of pointer. Events for a pointer come as Down, any number of
/// Drag (only when the position changed), then Up; a Down for a pointer already held and an Up or move for one
/// not held are ignored. Touch-generated mouse events and mouse-generated touch events from SDL are dropped so
/// nothing is reported twice. Handling events allocates nothing.
class PointerInput {
public:
    /// Most pointers held at once; further fingers are ignored until one lifts.
    static constexpr std::size_t kMaxPointers = 10;

    /// Feeds one SDL event. Returns true when it was a pointer or key event this object used. Window size events
    /// update the size used for touch coordinates and the mouse pixel ratio (for high-DPI windows).
    bool handleEvent(const SDL_Event& event);

    /// Size of the window in pixels and in window (mouse) coordinates; touch positions are normalised to the
    /// window by SDL and scaled by the pixel size, mouse positions by pixel / point (0 = same as pixels). Until
    /// it is set (or a window size event arrives) touches use the size of the window SDL names in the event.
    void setWindowSize(int pixelWidth, int pixelHeight, int pointWidth = 0, int pointHeight = 0);

    /// Injection API (tests, scripted input, and handleEvent itself). Positions are window pixels.
    void injectDown(PointerId id, Vector2 position, PointerSource source = PointerSource::Mouse);
    void injectMove(PointerId id, Vector2 position);
    void injectUp(PointerId id, Vector2 position);
    void injectKey(Key key, bool down, bool repeat = false, std::int32_t keycode = 0);
    /// Ends every held pointer with an Up marked cancelled (e.g. when the window loses focus).
    void cancelAll();

    [[nodiscard]] bool isDown(PointerId id) const { return find(id) != nullptr; }
    /// State of a held pointer, or null.
    [[nodiscard]] const PointerState* pointer(PointerId id) const { return find(id); }
    /// The pointer held longest, or null when none is held.
    [[nodiscard]] const PointerState* primary() const;
    [[nodiscard]] std::size_t activeCount() const { return count_; }
    /// Last mouse position seen, held or not (hover).
    [[nodiscard]] Vector2 mousePosition() const { return mouse_; }

    [[nodiscard]] rx::Observable<PointerEvent> onPointerDown() const { return down_.asObservable(); }
    [[nodiscard]] rx::Observable<PointerEvent> onPointerDrag() const { return drag_.asObservable(); }
    [[nodiscard]] rx::Observable<PointerEvent> onPointerUp() const { return up_.asObservable(); }
    [[nodiscard]] rx::Observable<KeyEvent> onKeyDown() const { return keyDown_.asObservable(); }
    [[nodiscard]] rx::Observable<KeyEvent> onKeyUp() const { return keyUp_.asObservable(); }

private:
    const PointerState* find(PointerId id) const;
    PointerState* find(PointerId id);
    PointerState* findFinger(std::int64_t fingerId);
    PointerId freeTouchId() const;
    void remove(const PointerState* p);
    void up(PointerId id, Vector2 position, bool cancelled);
    void downWithFinger(PointerId id, Vector2 position, PointerSource source, std::int64_t fingerId);
    [[nodiscard]] Vector2 mouseToPixels(float x, float y) const;
    [[nodiscard]] Vector2 touchToPixels(float x, float y, std::uint32_t windowId) const;

    std::array<PointerState, kMaxPointers> pointers_{}; // held pointers [0, count_) in the order they went down
    std::size_t count_ = 0;
    Vector2 mouse_{};
    float pixelWidth_ = 1.0f;
    float pixelHeight_ = 1.0f;
    bool sizeKnown_ = false;
    float mouseScaleX_ = 1.0f;
    float mouseScaleY_ = 1.0f;
    rx::Subject<PointerEvent> down_;
    rx::Subject<PointerEvent> drag_;
    rx::Subject<PointerEvent> up_;
    rx::Subject<KeyEvent> keyDown_;
    rx::Subject<KeyEvent> keyUp_;
};

/// Engine name of an SDL keycode; Unknown for keys without one.
[[nodiscard]] Key keyFromSdl(std::int32_t keycode);

} // namespace engine::input
