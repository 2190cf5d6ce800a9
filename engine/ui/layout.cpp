/*
 * Builds anchored layouts and resolves them to screen rectangles, handling x and y independently
 * through resolveAxis. The factories only choose anchors, pivot, offset and insets; whether an
 * axis stretches or keeps its size is decided when it is resolved.
 */
#include "engine/ui/layout.h"

namespace engine::ui {

Vector2 anchorFraction(Anchor anchor) {
    switch (anchor) {
    case Anchor::TopLeft:
        return {0.0f, 0.0f};
    case Anchor::Top:
        return {0.5f, 0.0f};
    case Anchor::TopRight:
        return {1.0f, 0.0f};
    case Anchor::Left:
        return {0.0f, 0.5f};
    case Anchor::Center:
        return {0.5f, 0.5f};
    case Anchor::Right:
        return {1.0f, 0.5f};
    case Anchor::BottomLeft:
        return {0.0f, 1.0f};
    case Anchor::Bottom:
        return {0.5f, 1.0f};
    case Anchor::BottomRight:
        return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

Layout Layout::at(Anchor anchor, Vector2 offset, Vector2 size) {
    const Vector2 f = anchorFraction(anchor);
    Layout l;
    l.anchorMin = f;
    l.anchorMax = f;
    l.pivot = f;
    l.offset = offset;
    l.size = size;
    return l;
}

Layout Layout::stretch(float left, float top, float right, float bottom) {
    Layout l;
    l.anchorMin = {0.0f, 0.0f};
    l.anchorMax = {1.0f, 1.0f};
    l.insetMin = {left, top};
    l.insetMax = {right, bottom};
    return l;
}

// The x axis stretches and the y axis is anchored, so the zero width and zero vertical insets are
// not used. The offset changes sign at the bottom so that a positive edgeOffset moves inwards:
// height 100 and edgeOffset 20 in a parent 1000 high at scale 1 start at 1000 - 20 - 100 = 880.
Layout Layout::band(bool top, float height, float inset, float edgeOffset) {
    const float y = top ? 0.0f : 1.0f;
    Layout l;
    l.anchorMin = {0.0f, y};
    l.anchorMax = {1.0f, y};
    l.pivot = {0.5f, y};
    l.offset = {0.0f, top ? edgeOffset : -edgeOffset};
    l.size = {0.0f, height};
    l.insetMin = {inset, 0.0f};
    l.insetMax = {inset, 0.0f};
    return l;
}

namespace {

// One axis: start and length inside a parent span [p0, p0 + plen).
void resolveAxis(float p0, float plen, float aMin, float aMax, float pivot, float offset, float size, float insetMin,
                 float insetMax, float scale, float& start, float& len) {
    // Stretched: a parent span of 1000 with insets 10 and 30 at scale 2 gives start 20, end 940,
    // length 920.
    if (aMax > aMin) {
        start = p0 + aMin * plen + insetMin * scale;
        const float end = p0 + aMax * plen - insetMax * scale;
        len = end - start;
    } else {
        // The length comes first because the pivot is a fraction of the scaled length. Size 100,
        // offset -20, anchor and pivot 1 in a span of 1080 at scale 2 give length 200 and start
        // 1080 - 40 - 200 = 840.
        len = size * scale;
        start = p0 + aMin * plen + offset * scale - pivot * len;
    }
}

} // namespace

render::Rect Layout::resolve(const render::Rect& parent, Vector2 scale) const {
    render::Rect r;
    resolveAxis(parent.x, parent.w, anchorMin.x, anchorMax.x, pivot.x, offset.x, size.x, insetMin.x, insetMax.x,
                scale.x, r.x, r.w);
    resolveAxis(parent.y, parent.h, anchorMin.y, anchorMax.y, pivot.y, offset.y, size.y, insetMin.y, insetMax.y,
                scale.y, r.y, r.h);
    return r;
}

} // namespace engine::ui
