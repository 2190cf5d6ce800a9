#pragma once
// UiNode: one element of a Canvas tree, laid out in screen space by its anchors. Parents draw before their
// children; siblings draw by z-order (ties keep insertion order), and hit tests run in the reverse order.
#include "engine/input/input_events.h"
#include "engine/render/rect.h"
#include "engine/ui/layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {
class Renderer;
}

namespace engine::ui {

class Canvas;

/// Base of every UI element: owns its children, has a layout, visibility, alpha and z-order, and may take
/// pointer presses. The base node draws nothing; use it as a container.
class UiNode {
public:
    explicit UiNode(std::string name = {});
    /// Releases any pointer its canvas had routed to it.
    virtual ~UiNode();
    UiNode(const UiNode&) = delete;
    UiNode& operator=(const UiNode&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] UiNode* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<UiNode>>& children() const { return children_; }
    /// The canvas this node is part of, or null while it is not in one.
    [[nodiscard]] Canvas* canvas() const { return canvas_; }

    /// Takes ownership of `child` (must be non-null and not an ancestor) and returns it.
    UiNode& addChild(std::unique_ptr<UiNode> child);
    template <class T, class... Args> T& emplaceChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        addChild(std::move(child));
        return ref;
    }
    /// Hands a direct child back (it leaves the canvas); null if `child` is not one.
    std::unique_ptr<UiNode> removeChild(const UiNode& child);
    /// First descendant called `name` (depth-first), or null.
    [[nodiscard]] UiNode* find(std::string_view name) const;

    [[nodiscard]] const Layout& layout() const { return layout_; }
    void setLayout(const Layout& layout);
    /// Hidden nodes and their subtrees are neither drawn nor hit. When this changes whether the node is shown (its
    /// ancestors all visible), onEnable or onDisable runs on it and on every node below it that it shows or hides.
    void setVisible(bool visible);
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] bool visibleInHierarchy() const;
    /// Opacity 0..1, multiplied down the tree.
    void setAlpha(float alpha);
    [[nodiscard]] float alpha() const { return alpha_; }
    /// Local scale about the layout's pivot, per axis (1, 1 by default): the node's rectangle and everything below
    /// it, offsets, sizes, fonts and corner radii, grow or shrink with it. A scale of 0 or less on an axis hides it.
    void setScale(Vector2 scale);
    [[nodiscard]] Vector2 scale() const { return scale_; }
    /// Higher draws later (on top) among siblings and is hit first.
    void setZOrder(int z);
    [[nodiscard]] int zOrder() const { return z_; }
    /// Whether this node takes pointer presses that land on it (the nodes behind never see them).
    void setBlocksPointer(bool blocks) { blocksPointer_ = blocks; }
    [[nodiscard]] bool blocksPointer() const { return blocksPointer_; }

    /// Screen rectangle from the canvas's latest layout pass.
    [[nodiscard]] const render::Rect& rect() const { return rect_; }
    /// Whether a screen point counts as on this node; the rectangle by default.
    [[nodiscard]] virtual bool hitTest(Vector2 screen) const { return rect_.contains(screen); }

protected:
    /// Draws this node only (children are drawn by the canvas). `alpha` is the combined opacity, `scale` the
    /// canvas scale factor.
    virtual void onDraw(render::Renderer& /*renderer*/, float /*alpha*/, float /*scale*/) {}
    /// Pointer events routed here after a press landed on this node: Down, then its Drags and the Up, wherever
    /// the pointer goes. An Up is marked cancelled when input was interrupted or the node was hidden meanwhile.
    virtual void onPointerDown(const input::PointerEvent& /*event*/) {}
    virtual void onPointerDrag(const input::PointerEvent& /*event*/) {}
    virtual void onPointerUp(const input::PointerEvent& /*event*/) {}
    /// The node has just been shown or hidden by setVisible (on itself or an ancestor). Hooks must not add or
    /// remove nodes.
    virtual void onEnable() {}
    virtual void onDisable() {}

private:
    friend class Canvas;

    void attach(Canvas* canvas);
    /// This node and its subtree need laying out again; its ancestors learn that something below them does.
    void markLayoutDirty();
    void layoutTree(const render::Rect& parentRect, Vector2 scale);
    /// Lays out again only the subtrees marked since the last pass, from their parents' rectangles and scales.
    void refreshLayout();
    void drawTree(render::Renderer& renderer, float parentAlpha);
    UiNode* hitTree(Vector2 screen);
    void sortChildren();
    void notifyShown(bool shown);

    std::string name_;
    UiNode* parent_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<std::unique_ptr<UiNode>> children_;
    std::vector<UiNode*> order_; // children by (z, insertion)
    bool orderDirty_ = false;
    std::uint64_t insertion_ = 0;
    std::uint64_t nextInsertion_ = 0;
    Layout layout_;
    render::Rect rect_;
    Vector2 innerScale_{1.0f, 1.0f}; // the scale this node's children were laid out with
    bool layoutSelf_ = true;         // this subtree waits for a layout pass
    bool layoutBelow_ = false;       // some subtree further down does
    float alpha_ = 1.0f;
    Vector2 scale_{1.0f, 1.0f};
    float drawScale_ = 1.0f; // canvas scale times the scales above and of this node (the smaller axis)
    int z_ = 0;
    bool visible_ = true;
    bool blocksPointer_ = false;
};

} // namespace engine::ui
