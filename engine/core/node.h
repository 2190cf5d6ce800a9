#pragma once
// Scene-graph node: a name, a local transform (position, rotation about Y, scale) and owned children.
// Render and gameplay components derive from Node.
#include "engine/core/time.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

/// Rotates `v` about +Y by `degrees`; 0 keeps +Z, positive turns +Z towards +X.
Vector3 rotateY(Vector3 v, float degrees);

class Node {
public:
    explicit Node(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Node* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    /// Takes ownership of `child` and returns it. Throws std::invalid_argument (leaving `child` with the caller)
    /// when it is null or an ancestor of this node.
    Node& addChild(std::unique_ptr<Node>&& child);
    /// Builds a T in place as the last child.
    template <class T, class... Args> T& emplaceChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        addChild(std::move(child));
        return ref;
    }
    /// Hands `child` back to the caller; nullptr if it is not a direct child. Its local transform is kept.
    std::unique_ptr<Node> removeChild(const Node& child);
    /// Removes this node from its parent and returns ownership; nullptr for a root (owned by someone else).
    std::unique_ptr<Node> detach();

    void setActive(bool active);
    [[nodiscard]] bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    [[nodiscard]] bool activeInHierarchy() const;

    /// Composed through the parents: the parent's rotation and scale apply to the child's offset.
    [[nodiscard]] Vector3 worldPosition() const;
    /// Sum of the rotations up the chain, in degrees (not wrapped).
    [[nodiscard]] float worldRotationY() const;
    /// Component-wise product of the scales up the chain.
    [[nodiscard]] Vector3 worldScale() const;
    /// Sets the local position so that the world position becomes `world` (zero parent scale axes give 0).
    void setWorldPosition(Vector3 world);

    /// How world space maps into the local space of this node's children, as setWorldPosition uses it. Taken
    /// once, it serves any number of children; it goes stale when this node or one of its ancestors changes.
    struct ChildSpace {
        Vector3 origin{};
        float rotationY = 0.0f; ///< This node's world rotation.
        float inverseCos = 1.0f;
        float inverseSin = 0.0f;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        bool unitScale = true; ///< scale is 1 on every axis
        /// The local position of a child whose world position is `world` (zero scale axes give 0).
        [[nodiscard]] Vector3 toLocal(Vector3 world) const {
            const Vector3 d = world - origin;
            const Vector3 turned{d.x * inverseCos + d.z * inverseSin, d.y, d.z * inverseCos - d.x * inverseSin};
            if (unitScale)
                return turned; // what dividing by 1 gives
            return {divide(turned.x, scale.x), divide(turned.y, scale.y), divide(turned.z, scale.z)};
        }

    private:
        static float divide(float v, float by) { return by != 0.0f ? v / by : 0.0f; }
    };
    /// Kept with the node's world transform: the reference stays this node's, and its values change when the
    /// transform is next brought up to date.
    [[nodiscard]] const ChildSpace& childSpace() const;
    /// Unit vector this node faces in world space.
    [[nodiscard]] Vector3 forward() const;

    /// First descendant (depth-first, pre-order, this node excluded) called `name`, or nullptr.
    [[nodiscard]] Node* find(std::string_view name) const;

    /// Calls onUpdate on this node and its descendants that are active in the hierarchy, parents first.
    void updateTree(const Time& time);
    /// Per-step hook for subclasses. Nodes that keep this one are left out of later walks, and so are subtrees
    /// where no node overrides it (an override must not call this one).
    virtual void onUpdate(const Time& time);

    Vector3 position{};              ///< Local position relative to the parent.
    float rotationY = 0.0f;          ///< Local rotation about Y in degrees.
    Vector3 scale{1.0f, 1.0f, 1.0f}; ///< Local scale.

private:
    // The world transform, kept between calls. It is rebuilt when this node's local transform differs (bit for bit)
    // from the one it was built from, or when the parent's was rebuilt since; `stamp` counts the rebuilds so the
    // children can tell. The results are those of composing the chain afresh on every call.
    struct WorldCache {
        // The world position (origin), rotation and scale, with the sine and cosine of -rotationY worked out on
        // first use (inverseValid) and whether the scale is 1 on every axis.
        ChildSpace space;
        float cos = 1.0f; // of rotationY (kept in step with it from the start)
        float sin = 0.0f;
        Vector3 localPosition{};
        float localRotationY = 0.0f;
        Vector3 localScale{1.0f, 1.0f, 1.0f};
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;
        bool valid = false;
        bool inverseValid = false;
    };

    /// Brings the cache up to date with the local transforms up the chain and returns it.
    const WorldCache& world() const;
    /// This node's cache, given its parent's up-to-date one (null for a root).
    const WorldCache& refresh(const WorldCache* parent) const;
    const WorldCache& rebuild(const WorldCache* parent) const;
    void updateSubtree(const Time& time);
    /// The children's part of updateSubtree.
    void updateChildren(const Time& time);

    /// Adds `delta` to the updater count of this node and of the ancestors it counts towards (up to the first
    /// inactive node, whose subtree the walk skips anyway).
    void countUpdaters(std::int64_t delta);
    /// What this node adds to its parent's updater count.
    [[nodiscard]] std::int64_t updatersForParent() const {
        return active_ ? static_cast<std::int64_t>(updaters_) : 0;
    }

    mutable WorldCache world_;
    std::uint64_t updaters_ = 1; // nodes in this subtree, on active paths, whose onUpdate may do something
    bool updatesNothing_ = false;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool active_ = true;
};

} // namespace engine::core
