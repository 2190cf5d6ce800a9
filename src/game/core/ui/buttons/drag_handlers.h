#pragma once
// Drag receivers a button hands its drags on to: the nearest node above it that implements one (a scrolling
// list, say) gets the begin, the moves and the end of a drag that started on the button.
#include "engine/input/input_events.h"

namespace game {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const engine::input::PointerEvent& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const engine::input::PointerEvent& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const engine::input::PointerEvent& eventData) = 0;
};

} // namespace game
