/*
 * Maps a popup's canvas state onto its UI node: two independent switches, enabled and active, are
 * combined into the node's single visibility flag, and the sorting order is read from and written
 * to the node directly.
 */
#include "game/core/ui_manager/popup_canvas.h"

#include "engine/ui/ui_node.h"

namespace game {

PopupCanvas::PopupCanvas(engine::ui::UiNode& node) : _node(node) {}

void PopupCanvas::SetEnabled(bool enabled) {
    _enabled = enabled;
    applyVisibility();
}

void PopupCanvas::SetObjectActive(bool active) {
    _active = active;
    applyVisibility();
}

int PopupCanvas::SortingOrder() const {
    return _node.zOrder();
}

void PopupCanvas::SetSortingOrder(int order) {
    _node.setZOrder(order);
}

void PopupCanvas::applyVisibility() {
    _node.setVisible(_enabled && _active);
}

} // namespace game
