#include "game/core/elements/wall_element_view.h"

#include "game/core/elements/element_visual.h"

#include <utility>

namespace game {

WallElementView::WallElementView(std::string name, engine::Vector3 localPosition, engine::Vector3 extent,
                                 engine::Vector3 normal, std::string sprite)
    : BaseElementView(std::move(name), nullptr), m_normal(normal) {
    position = localPosition;
    scale = extent;
    // The visual spans the wall's unit square; the wall's own scale stretches it.
    SetVisual(&emplaceChild<ElementVisual>(std::move(sprite), engine::Vector2{1.0f, 1.0f}));
}

} // namespace game
