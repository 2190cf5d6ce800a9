#pragma once
// Axis-aligned rectangle in screen pixels (x right, y down), shared by drawing and UI layout.
#include "engine/math/vector.h"

#include <ostream>

namespace engine::render {

struct Rect {
    float x = 0.0f; ///< Left edge.
    float y = 0.0f; ///< Top edge.
    float w = 0.0f; ///< Width; a negative width or height makes an empty rectangle.
    float h = 0.0f; ///< Height.

    [[nodiscard]] constexpr float right() const { return x + w; }
    [[nodiscard]] constexpr float bottom() const { return y + h; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    [[nodiscard]] constexpr Vector2 size() const { return {w, h}; }
    /// Half-open test: the left/top edges are inside, the right/bottom edges are not.
    [[nodiscard]] constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    /// Rectangle of the given size whose centre is `c`.
    [[nodiscard]] static constexpr Rect centered(Vector2 c, Vector2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
}

} // namespace engine::render
