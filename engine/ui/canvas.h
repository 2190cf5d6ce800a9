#pragma once
// Canvas: the root of a screen-space UI tree. It lays nodes out for the current screen size and scale factor,
// draws them, and routes pointer presses to the front-most node that takes them.
#include "engine/input/pointer_input.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/ui/ui_node.h"

#include <array>
#include <memory>

namespace engine::ui {

/// The scale factor blends the width ratio and the height ratio to the reference resolution geometrically:
/// match 0 follows the width only, 1 the height only, 0.5 halfway (in log space). Layout is recomputed lazily
/// after any change, before drawing or hit testing.
class Canvas {
public:
    explicit Canvas(Vector2 referenceResolution = {1080.0f, 1920.0f}, float matchWidthOrHeight = 0.5f);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The node covering the whole screen; add your UI under it.
    [[nodiscard]] UiNode& root() { return *root_; }

    /// Call when the window is resized (pixels).
    void setScreenSize(int width, int height);
    [[nodiscard]] Vector2 screenSize() const { return screen_; }
    [[nodiscard]] Vector2 referenceResolution() const { return reference_; }
    void setMatchWidthOrHeight(float match);
    [[nodiscard]] float scaleFactor() const { return scale_; }

    /// Resolves the rectangles of the nodes whose layout, scale or place in the tree changed since the last pass
    /// (every node after a change of screen size or scale factor).
    void updateLayout();
    /// Lays out every node in the next pass.
    void markLayoutDirty() { layoutDirty_ = true; }
    void draw(render::Renderer& renderer);

    /// Front-most visible node under `screen` that blocks the pointer, or null.
    [[nodiscard]] UiNode* hitTest(Vector2 screen);
    /// Routes one pointer event. Returns true when the UI took it: a Down on a blocking node, and every later
    /// event of that pointer until its Up. Other events are republished on onUnhandledPointer().
    bool handlePointer(const input::PointerEvent& event);
    /// Subscribes handlePointer to `input`'s three streams (until detach() or destruction).
    void attach(const input::PointerInput& input);
    void detach() { subscriptions_.clear(); }
    /// Pointer events the UI did not take (for gameplay input such as a joystick), in arrival order.
    [[nodiscard]] rx::Observable<input::PointerEvent> onUnhandledPointer() const { return unhandled_.asObservable(); }
    /// Whether pointer `id` is currently held on a UI node.
    [[nodiscard]] bool isCapturing(input::PointerId id) const { return capturedBy(id) != nullptr; }
    [[nodiscard]] UiNode* capturedBy(input::PointerId id) const;

private:
    friend class UiNode;
    /// Drops routing to `node` (it is being destroyed or leaves the canvas).
    void forget(const UiNode* node);
    void updateScale();

    struct Capture {
        input::PointerId id;
        UiNode* node;
    };

    Vector2 reference_;
    float match_;
    Vector2 screen_;
    float scale_ = 1.0f;
    bool layoutDirty_ = true;
    std::array<Capture, input::PointerInput::kMaxPointers> captures_{};
    std::size_t captureCount_ = 0;
    rx::Subject<input::PointerEvent> unhandled_;
    rx::CompositeDisposable subscriptions_;
    std::unique_ptr<UiNode> root_; // last: destroyed first, while the canvas is still whole
};

} // namespace engine::ui
