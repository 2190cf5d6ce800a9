#pragma once
// Plain input event values shared by the input layer and its listeners (UI, joystick). No SDL types here.
#include "engine/math/vector.h"

#include <cstdint>

namespace engine::input {

/// Identifies one pointer while it is held: the mouse is always kMousePointer, each touching finger gets the
/// smallest free id from 1 up, kept until it lifts.
using PointerId = int;
inline constexpr PointerId kMousePointer = 0;

enum class PointerSource { Mouse, Touch };
enum class PointerPhase { Down, Drag, Up };

/// One step of a pointer gesture, as published by PointerInput.
struct PointerEvent {
    PointerId id = kMousePointer;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;     ///< Window pixels, x right, y down.
    Vector2 delta;        ///< Movement since this pointer's previous event (zero on Down).
    Vector2 downPosition; ///< Where this pointer went down.
    PointerSource source = PointerSource::Mouse;
    bool cancelled = false; ///< Up sent because input was interrupted (focus lost), not a real release.
};

/// Keys the engine gives names to; anything else arrives as Unknown with its raw keycode.
enum class Key { Unknown, Escape, Back, F3, F11, Enter, Space, Left, Right, Up, Down, P };

/// A key press or release (repeats come as presses with `repeat` set).
struct KeyEvent {
    Key key = Key::Unknown;
    std::int32_t keycode = 0; ///< SDL keycode, 0 for injected keys.
    bool down = true;
    bool repeat = false;
};

} // namespace engine::input
