#include "engine/core/node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace engine::core {

namespace {

void sinCos(float degrees, float& c, float& s) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    c = static_cast<float>(std::cos(r));
    s = static_cast<float>(std::sin(r));
}

Vector3 rotateBy(Vector3 v, float c, float s) { return {v.x * c + v.z * s, v.y, v.z * c - v.x * s}; }

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

static_assert(sizeof(Vector3) == 3 * sizeof(float), "coordinates compared as one block of bytes");

bool sameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

} // namespace

Vector3 rotateY(Vector3 v, float degrees) {
    float c = 1.0f;
    float s = 0.0f;
    sinCos(degrees, c, s);
    return rotateBy(v, c, s);
}

Node& Node::addChild(std::unique_ptr<Node>&& child) {
    if (!child)
        throw std::invalid_argument("Node::addChild: null child for '" + name_ + "'");
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child.get())
            throw std::invalid_argument("Node::addChild: '" + child->name_ + "' is an ancestor");
    }
    child->parent_ = this;
    child->world_.valid = false;
    countUpdaters(child->updatersForParent());
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::removeChild(const Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->world_.valid = false;
    countUpdaters(-out->updatersForParent());
    return out;
}

std::unique_ptr<Node> Node::detach() {
    return parent_ != nullptr ? parent_->removeChild(*this) : nullptr;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->active_)
            return false;
    }
    return true;
}

inline const Node::WorldCache& Node::refresh(const WorldCache* p) const {
    const WorldCache& w = world_;
    if (w.valid && (p == nullptr || w.parentStamp == p->stamp) && sameBits(w.localPosition, position) &&
        sameBits(w.localRotationY, rotationY) && sameBits(w.localScale, scale))
        return w;
    return rebuild(p);
}

const Node::WorldCache& Node::world() const {
    // Parents first: a node's cache is checked against its parent's, which is up to date by then. The chains are
    // short (a few nodes from the water or the canvas), and so is each level's check when nothing moved.
    return refresh(parent_ != nullptr ? &parent_->world() : nullptr);
}

[[gnu::noinline]] const Node::WorldCache& Node::rebuild(const WorldCache* p) const {
    WorldCache& w = world_;
    float turn = rotationY;
    ChildSpace& ws = w.space;
    if (p == nullptr) {
        ws.origin = position;
        ws.scale = scale;
    } else {
        const ChildSpace& ps = p->space;
        const Vector3 offset{position.x * ps.scale.x, position.y * ps.scale.y, position.z * ps.scale.z};
        ws.origin = ps.origin + rotateBy(offset, p->cos, p->sin);
        turn = ps.rotationY + rotationY;
        ws.scale = {ps.scale.x * scale.x, ps.scale.y * scale.y, ps.scale.z * scale.z};
        w.parentStamp = p->stamp;
    }
    ws.unitScale = ws.scale.x == 1.0f && ws.scale.y == 1.0f && ws.scale.z == 1.0f;
    // Most rebuilds only move the node: the sine and cosine stay those of the same angle.
    if (!sameBits(turn, ws.rotationY)) {
        ws.rotationY = turn;
        if (p != nullptr && sameBits(turn, p->space.rotationY)) {
            // Not turned against its parent (most parts of a turning boat): the same angle, the same sine.
            w.cos = p->cos;
            w.sin = p->sin;
            ws.inverseCos = p->space.inverseCos;
            ws.inverseSin = p->space.inverseSin;
            w.inverseValid = p->inverseValid;
        } else {
            sinCos(turn, w.cos, w.sin);
            w.inverseValid = false;
        }
    }
    w.localPosition = position;
    w.localRotationY = rotationY;
    w.localScale = scale;
    w.valid = true;
    ++w.stamp;
    return w;
}

Vector3 Node::worldPosition() const { return world().space.origin; }

float Node::worldRotationY() const { return world().space.rotationY; }

Vector3 Node::worldScale() const { return world().space.scale; }

Vector3 Node::forward() const {
    const WorldCache& w = world();
    return rotateBy({0.0f, 0.0f, 1.0f}, w.cos, w.sin);
}

const Node::ChildSpace& Node::childSpace() const {
    world();
    WorldCache& w = world_;
    if (!w.inverseValid) {
        sinCos(-w.space.rotationY, w.space.inverseCos, w.space.inverseSin);
        w.inverseValid = true;
    }
    return w.space;
}

void Node::setWorldPosition(Vector3 target) {
    position = parent_ != nullptr ? parent_->childSpace().toLocal(target) : target;
}

Node* Node::find(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
        if (Node* hit = child->find(name))
            return hit;
    }
    return nullptr;
}

void Node::countUpdaters(std::int64_t delta) {
    if (delta == 0)
        return;
    for (Node* n = this; n != nullptr; n = n->parent_) {
        n->updaters_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(n->updaters_) + delta);
        if (!n->active_)
            break;
    }
}

void Node::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (parent_ != nullptr)
        parent_->countUpdaters(active ? static_cast<std::int64_t>(updaters_) : -static_cast<std::int64_t>(updaters_));
}

void Node::onUpdate(const Time& /*time*/) {
    if (updatesNothing_)
        return;
    updatesNothing_ = true;
    countUpdaters(-1);
}

void Node::updateTree(const Time& time) {
    if (updaters_ != 0 && activeInHierarchy())
        updateSubtree(time);
}

void Node::updateSubtree(const Time& time) {
    if (!updatesNothing_)
        onUpdate(time);
    // Nothing below counts (an icon whose parts only draw): no child to look at.
    if (updaters_ != (updatesNothing_ ? 0u : 1u))
        updateChildren(time);
}

void Node::updateChildren(const Time& time) {
    // Index loop: onUpdate may add children (removing a sibling while updating is not supported).
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node& child = *children_[i];
        if (!child.active_ || child.updaters_ == 0)
            continue;
        if (child.updaters_ != 1 || child.updatesNothing_) {
            child.updateSubtree(time);
            continue;
        }
        // The only updater in its subtree (an icon over parts that only draw) is updated right here, as its own
        // walk would do it; its children are looked at only if its update gave them something to do.
        child.onUpdate(time);
        if (child.updaters_ != (child.updatesNothing_ ? 0u : 1u))
            child.updateChildren(time);
    }
}

} // namespace engine::core
