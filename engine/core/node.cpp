#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine::core {

Vector3 rotateY(Vector3 v, float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

Node& Node::addChild(std::unique_ptr<Node>&& child) {
    if (!child)
        throw std::invalid_argument("Node::addChild: null child for '" + name_ + "'");
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child.get())
            throw std::invalid_argument("Node::addChild: '" + child->name_ + "' is an ancestor");
    }
    child->parent_ = this;
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::removeChild(const Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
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

Vector3 Node::worldPosition() const {
    if (parent_ == nullptr)
        return position;
    const Vector3 s = parent_->worldScale();
    const Vector3 offset{position.x * s.x, position.y * s.y, position.z * s.z};
    return parent_->worldPosition() + rotateY(offset, parent_->worldRotationY());
}

float Node::worldRotationY() const {
    return parent_ != nullptr ? parent_->worldRotationY() + rotationY : rotationY;
}

Vector3 Node::worldScale() const {
    if (parent_ == nullptr)
        return scale;
    const Vector3 p = parent_->worldScale();
    return {p.x * scale.x, p.y * scale.y, p.z * scale.z};
}

void Node::setWorldPosition(Vector3 world) {
    if (parent_ == nullptr) {
        position = world;
        return;
    }
    const Vector3 offset = rotateY(world - parent_->worldPosition(), -parent_->worldRotationY());
    const Vector3 s = parent_->worldScale();
    const auto divide = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
    position = {divide(offset.x, s.x), divide(offset.y, s.y), divide(offset.z, s.z)};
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

void Node::updateTree(const Time& time) {
    if (activeInHierarchy())
        updateSubtree(time);
}

void Node::updateSubtree(const Time& time) {
    onUpdate(time);
    // Index loop: onUpdate may add children (removing a sibling while updating is not supported).
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->active_)
            children_[i]->updateSubtree(time);
    }
}

} // namespace engine::core
