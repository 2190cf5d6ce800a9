#pragma once
// The drawn part of a view: what the renderer shows for it. Views scale this node to the element's size.
#include "engine/core/node.h"
#include "engine/math/vector.h"

#include <string>

namespace game {

/// A sprite on the water plane. Its world transform (through the view it belongs to) says where and how big.
class ElementVisual final : public engine::core::Node {
public:
    explicit ElementVisual(std::string sprite = {}, engine::Vector2 size = {1.0f, 1.0f})
        : Node("Visual"), sprite(std::move(sprite)), size(size) {}

    std::string sprite;                       ///< Sprite or clip name the renderer looks up.
    engine::Vector2 size{1.0f, 1.0f};         ///< Extent on the water (x across, y along Z) at scale 1.
    engine::Color tint{};                     ///< Colour multiplied into the sprite.
    int sortingOrder = 0;                     ///< Draw order among views at the same height; higher is on top.
};

} // namespace game
