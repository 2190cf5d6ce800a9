#pragma once
// Anchored layout of a UI rectangle inside its parent, in reference pixels scaled by the canvas scale factor.
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::ui {

/// Named points of a rectangle (screen orientation: top is the smaller y).
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The anchor's position as fractions of a rectangle: (0, 0) top-left, (1, 1) bottom-right.
[[nodiscard]] Vector2 anchorFraction(Anchor anchor);

/// Per axis, either anchored (anchorMin == anchorMax): a rectangle of `size` whose `pivot` sits at the anchor
/// point plus `offset`; or stretched (anchorMin < anchorMax): spanning the parent between the two anchors, moved in
/// by `insetMin` (left/top) and `insetMax` (right/bottom). Offsets, sizes and insets are reference pixels, x right,
/// y down; they are multiplied by the canvas scale, while anchors follow the parent's real size.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f}; ///< Fraction of the node's own size placed at the anchor point.
    Vector2 offset{};
    Vector2 size{100.0f, 100.0f};
    Vector2 insetMin{};
    Vector2 insetMax{};

    bool operator==(const Layout&) const = default;

    /// Anchored to the parent's `anchor` point, with the node's own `anchor` point there (so a TopRight node
    /// hugs the top-right corner), moved by `offset`.
    [[nodiscard]] static Layout at(Anchor anchor, Vector2 offset, Vector2 size);
    /// Fills the parent, moved in from each edge.
    [[nodiscard]] static Layout stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    /// Full width (minus insets) of the parent, a fixed `height` against its top or bottom edge.
    [[nodiscard]] static Layout band(bool top, float height, float inset = 0.0f, float edgeOffset = 0.0f);

    /// The screen rectangle inside `parent` at `scale`.
    [[nodiscard]] render::Rect resolve(const render::Rect& parent, float scale) const {
        return resolve(parent, Vector2{scale, scale});
    }
    /// The same with a scale per axis (x for offsets, sizes and insets along x, y along y).
    [[nodiscard]] render::Rect resolve(const render::Rect& parent, Vector2 scale) const;
};

} // namespace engine::ui
