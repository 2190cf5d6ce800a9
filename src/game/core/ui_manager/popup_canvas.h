#pragma once
// The drawing root of one popup. The engine draws the whole interface on one screen canvas, so a popup's own
// "canvas" is its root node: enabling it draws the popup, its sorting order is the node's z-order among the
// popups, and the object's active state (the popup's per-frame step) is kept here as well.
#include <string>
#include <utility>

namespace engine::ui {
class UiNode;
}

namespace game {

class CameraProvider;

class PopupCanvas {
public:
    /// `node` is the popup's own node; it must outlive this object (it owns it).
    explicit PopupCanvas(engine::ui::UiNode& node);

    /// The popup's own object.
    [[nodiscard]] engine::ui::UiNode& Node() const { return _node; }

    /// Whether the canvas draws (and takes the pointer). The node is visible only while enabled and active.
    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Whether the popup's object is active: an inactive popup is neither drawn nor updated.
    [[nodiscard]] bool ObjectActive() const { return _active; }
    void SetObjectActive(bool active);

    /// The node's z-order among its sibling popups.
    [[nodiscard]] int SortingOrder() const;
    void SetSortingOrder(int order);

    [[nodiscard]] float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    [[nodiscard]] const CameraProvider* WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(const CameraProvider* camera) { _worldCamera = camera; }
    [[nodiscard]] const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

private:
    void applyVisibility();

    engine::ui::UiNode& _node;
    bool _enabled = true;
    bool _active = true;
    float _planeDistance = 100.0f;
    const CameraProvider* _worldCamera = nullptr;
    std::string _sortingLayerName;
};

} // namespace game
