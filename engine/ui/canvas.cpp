/*
 * Turns the screen size into a scale factor, keeps the node tree laid out for it and steers
 * pointer events into that tree. A size or match change computes the scale at once but leaves the
 * rectangles to updateLayout, which runs before drawing, hit testing and pointer handling. A Down
 * stores its node in captures_, later events of that pointer follow the entry, and the rest go out
 * through unhandled_. Nodes call forget when they leave or die, so no entry outlives its node.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Canvas::Canvas(Vector2 referenceResolution, float matchWidthOrHeight)
    : reference_{std::max(referenceResolution.x, 1.0f), std::max(referenceResolution.y, 1.0f)},
      match_(std::clamp(matchWidthOrHeight, 0.0f, 1.0f)), screen_(reference_),
      root_(std::make_unique<UiNode>("Canvas")) {
    root_->setLayout(Layout::stretch());
    root_->attach(this);
    updateScale();
}

Canvas::~Canvas() {
    // Routing stops before the tree goes, and root_ goes while captures_ still exists, because
    // node destructors call forget.
    subscriptions_.dispose();
    root_.reset();
}

void Canvas::setScreenSize(int width, int height) {
    const Vector2 s{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    if (s == screen_)
        return;
    screen_ = s;
    updateScale();
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    updateScale();
}

void Canvas::updateScale() {
    // With twice the reference width, the reference height and match 0.5, the logs are 1 and 0, so
    // the scale is 2^0.5, about 1.41. Both sizes are kept at 1 or more, so the logs stay finite.
    const float logW = std::log2(screen_.x / reference_.x);
    const float logH = std::log2(screen_.y / reference_.y);
    scale_ = std::exp2(logW + (logH - logW) * match_);
    layoutDirty_ = true;
}

void Canvas::updateLayout() {
    // refreshLayout checks the flags of children, so a change to the root itself needs the full
    // pass.
    if (layoutDirty_ || root_->layoutSelf_) {
        layoutDirty_ = false;
        root_->layoutTree(render::Rect{0.0f, 0.0f, screen_.x, screen_.y}, Vector2{scale_, scale_});
    } else {
        root_->refreshLayout();
    }
}

void Canvas::draw(render::Renderer& renderer) {
    updateLayout();
    root_->drawTree(renderer, 1.0f);
}

UiNode* Canvas::hitTest(Vector2 screen) {
    updateLayout();
    return root_->hitTree(screen);
}

UiNode* Canvas::capturedBy(input::PointerId id) const {
    for (std::size_t i = 0; i < captureCount_; ++i)
        if (captures_[i].id == id)
            return captures_[i].node;
    return nullptr;
}

void Canvas::forget(const UiNode* node) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < captureCount_; ++i)
        if (captures_[i].node != node)
            captures_[kept++] = captures_[i];
    captureCount_ = kept;
}

bool Canvas::handlePointer(const input::PointerEvent& event) {
    updateLayout();
    UiNode* target = capturedBy(event.id);
    switch (event.phase) {
    case input::PointerPhase::Down:
        // A repeated Down of a captured pointer stays with its node. When the table is full, a new
        // pointer goes unhandled.
        if (!target && captureCount_ < captures_.size())
            target = root_->hitTree(event.position);
        if (!target)
            break;
        if (!capturedBy(event.id))
            captures_[captureCount_++] = Capture{event.id, target};
        target->onPointerDown(event);
        return true;
    case input::PointerPhase::Drag:
        if (!target)
            break;
        target->onPointerDrag(event);
        return true;
    case input::PointerPhase::Up: {
        if (!target)
            break;
        // Dropping the entry before the callback makes isCapturing false inside onPointerUp. Entry
        // order carries no meaning, so the last one fills the gap.
        for (std::size_t i = 0; i < captureCount_; ++i) {
            if (captures_[i].id == event.id) {
                captures_[i] = captures_[--captureCount_];
                break;
            }
        }
        input::PointerEvent up = event;
        up.cancelled = up.cancelled || !target->visibleInHierarchy();
        target->onPointerUp(up);
        return true;
    }
    }
    unhandled_.onNext(event);
    return false;
}

void Canvas::attach(const input::PointerInput& input) {
    subscriptions_.clear();
    auto route = [this](const input::PointerEvent& e) { handlePointer(e); };
    subscriptions_.add(input.onPointerDown().subscribe(route));
    subscriptions_.add(input.onPointerDrag().subscribe(route));
    subscriptions_.add(input.onPointerUp().subscribe(route));
}

} // namespace engine::ui
