/*
 * Keeps a tree of owned nodes and walks it to lay out, draw and hit test. Setters only raise
 * flags: layoutSelf_ on the changed node, layoutBelow_ on its ancestors, orderDirty_ on a parent
 * whose children need sorting. A layout pass follows these flags down from the root and clears
 * them, and sorting waits for the next draw or hit test. children_ owns the nodes while order_
 * holds the same nodes in drawing order, so both must change together.
 */
#include "engine/ui/ui_node.h"

#include "engine/ui/canvas.h"

#include <algorithm>
#include <stdexcept>

namespace engine::ui {

UiNode::UiNode(std::string name) : name_(std::move(name)) {}

UiNode::~UiNode() {
    if (canvas_)
        canvas_->forget(this);
}

UiNode& UiNode::addChild(std::unique_ptr<UiNode> child) {
    if (!child)
        throw std::invalid_argument("UiNode::addChild: null child");
    // Starting at this node rejects adding it to itself as well as adding an ancestor, either of
    // which would make a cycle of ownership.
    for (const UiNode* n = this; n; n = n->parent_)
        if (n == child.get())
            throw std::invalid_argument("UiNode::addChild: a node cannot be its own descendant");
    if (child->parent_)
        throw std::invalid_argument("UiNode::addChild: '" + child->name_ + "' already has a parent");
    UiNode& ref = *child;
    ref.parent_ = this;
    // Numbers are not reused, so a node removed and added again comes last among siblings of equal
    // z.
    ref.insertion_ = nextInsertion_++;
    children_.push_back(std::move(child));
    order_.push_back(&ref);
    orderDirty_ = true;
    ref.attach(canvas_);
    // A new node already has layoutSelf_ set, but its new ancestors still need layoutBelow_ or
    // refreshLayout would never reach it.
    ref.markLayoutDirty();
    return ref;
}

std::unique_ptr<UiNode> UiNode::removeChild(const UiNode& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<UiNode> out = std::move(*it);
    children_.erase(it);
    // Erasing keeps the remaining order, so no new sort is needed.
    order_.erase(std::find(order_.begin(), order_.end(), out.get()));
    out->parent_ = nullptr;
    out->attach(nullptr); // the nodes left keep their rectangles; the leaver is laid out wherever it goes next
    return out;
}

UiNode* UiNode::find(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
        if (UiNode* n = c->find(name))
            return n;
    }
    return nullptr;
}

// Covers the whole subtree, so captures held by descendants are dropped too when the canvas
// changes.
void UiNode::attach(Canvas* canvas) {
    if (canvas_ && canvas_ != canvas)
        canvas_->forget(this);
    canvas_ = canvas;
    for (auto& c : children_)
        c->attach(canvas);
}

void UiNode::markLayoutDirty() {
    layoutSelf_ = true;
    // The climb can stop at the first marked ancestor, because a node with layoutBelow_ set has it
    // set on its own ancestors too.
    for (UiNode* n = parent_; n != nullptr && !n->layoutBelow_; n = n->parent_)
        n->layoutBelow_ = true;
}

void UiNode::setLayout(const Layout& layout) {
    if (layout == layout_)
        return;
    layout_ = layout;
    markLayoutDirty();
}

void UiNode::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    // Below a hidden ancestor nothing is shown either way.
    if (parent_ == nullptr || parent_->visibleInHierarchy())
        notifyShown(visible);
}

void UiNode::notifyShown(bool shown) {
    if (shown)
        onEnable();
    else
        onDisable();
    // A child hidden by its own flag stays hidden either way, so its subtree gets no call.
    for (const auto& child : children_)
        if (child->visible_)
            child->notifyShown(shown);
}

bool UiNode::visibleInHierarchy() const {
    for (const UiNode* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

void UiNode::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void UiNode::setScale(Vector2 scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    markLayoutDirty();
}

void UiNode::setZOrder(int z) {
    if (z_ == z)
        return;
    z_ = z;
    if (parent_)
        parent_->orderDirty_ = true;
}

void UiNode::sortChildren() {
    if (!orderDirty_)
        return;
    orderDirty_ = false;
    // Insertion numbers make the order total, so an unstable (allocation-free) sort is enough.
    std::sort(order_.begin(), order_.end(), [](const UiNode* a, const UiNode* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->insertion_ < b->insertion_;
    });
}

void UiNode::layoutTree(const render::Rect& parentRect, Vector2 scale) {
    rect_ = layout_.resolve(parentRect, scale);
    if (scale_.x != 1.0f || scale_.y != 1.0f) {
        // The rectangle shrinks or grows around the pivot: x 200, width 100, pivot 0.5 and scale
        // 0.5 give width 50 and x 200 + 50 * 0.5 = 225. A negative scale counts as 0 here.
        const float w = rect_.w * std::max(scale_.x, 0.0f);
        const float h = rect_.h * std::max(scale_.y, 0.0f);
        rect_.x += (rect_.w - w) * layout_.pivot.x;
        rect_.y += (rect_.h - h) * layout_.pivot.y;
        rect_.w = w;
        rect_.h = h;
    }
    const Vector2 inner{scale.x * scale_.x, scale.y * scale_.y};
    innerScale_ = inner;
    // Fonts and radii take one number, and the smaller axis keeps them from outgrowing the tighter
    // side.
    drawScale_ = std::min(inner.x, inner.y);
    layoutSelf_ = false;
    layoutBelow_ = false;
    for (auto& c : children_)
        c->layoutTree(rect_, inner);
}

void UiNode::refreshLayout() {
    if (!layoutBelow_)
        return;
    layoutBelow_ = false;
    for (auto& c : children_) {
        // A marked child is laid out with its whole subtree, which clears the flags below it. This
        // node's rect_ and innerScale_ are current, since parents are handled first.
        if (c->layoutSelf_)
            c->layoutTree(rect_, innerScale_);
        else
            c->refreshLayout();
    }
}

void UiNode::drawTree(render::Renderer& renderer, float parentAlpha) {
    if (!visible_ || scale_.x <= 0.0f || scale_.y <= 0.0f)
        return;
    // Opacity multiplies down: 0.5 under 0.5 draws at 0.25. At 0 the whole subtree is skipped.
    const float a = parentAlpha * alpha_;
    if (a <= 0.0f)
        return;
    onDraw(renderer, a, drawScale_);
    sortChildren();
    for (UiNode* c : order_)
        c->drawTree(renderer, a);
}

UiNode* UiNode::hitTree(Vector2 screen) {
    if (!visible_ || scale_.x <= 0.0f || scale_.y <= 0.0f)
        return nullptr;
    // Children are asked before this node and from last drawn to first. They are not limited to
    // this node's rectangle, and alpha plays no part, so a transparent node can still block.
    sortChildren();
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (UiNode* hit = (*it)->hitTree(screen))
            return hit;
    return blocksPointer_ && hitTest(screen) ? this : nullptr;
}

} // namespace engine::ui
