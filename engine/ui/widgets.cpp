/*
 * Draws images and text into the rectangles from the layout pass and turns routed pointer events
 * into button clicks. Drawing receives the combined opacity and scale from the tree walk and
 * applies them to colours, corner radii and font size; rectangles are already in screen pixels. A
 * button keeps its press state between Down and Up, and drawColor reads it to tint the button.
 */
#include "engine/ui/widgets.h"

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Color multiply(Color a, Color b) {
    auto mul = [](unsigned char x, unsigned char y) {
        // Adding 127 rounds to nearest: 128 * 127 / 255 is 63.75 and becomes 64, not 63. 255
        // leaves the other factor unchanged.
        return static_cast<unsigned char>((static_cast<unsigned>(x) * y + 127u) / 255u);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

namespace {

Color withAlpha(Color c, float alpha) {
    c.a = static_cast<unsigned char>(std::lround(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f)));
    return c;
}

} // namespace

void Image::onDraw(render::Renderer& renderer, float alpha, float scale) {
    const Color c = withAlpha(drawColor(), alpha);
    const render::Rect& r = rect();
    if (sprite_.valid()) {
        render::Rect dest = r;
        const Vector2 s = sprite_.size();
        if (preserveAspect_ && s.x > 0.0f && s.y > 0.0f) {
            // The smaller ratio fits both sides: a 200 by 100 sprite in a 100 by 100 rectangle
            // gets k 0.5 and is drawn 100 by 50, centred.
            const float k = std::min(r.w / s.x, r.h / s.y);
            dest = render::Rect::centered(r.center(), s * k);
        }
        renderer.drawSprite(sprite_, dest, 0.0f, c);
    } else if (cornerRadius_ > 0.0f) {
        renderer.fillRoundedRect(r, cornerRadius_ * scale, c);
    } else {
        renderer.fillRect(r, c);
    }
}

void Text::onDraw(render::Renderer& renderer, float alpha, float scale) {
    // Reset first, so that returning early leaves an empty rectangle instead of the one from an
    // earlier draw.
    drawn_ = render::Rect{rect().x, rect().y, 0.0f, 0.0f};
    if (!font_ || text_.empty())
        return;
    const render::Rect& r = rect();
    Vector2 anchor{r.x, r.y};
    if (align_ == render::TextAlign::Center)
        anchor.x = r.center().x;
    else if (align_ == render::TextAlign::Right)
        anchor.x = r.right();
    if (valign_ == render::TextVAlign::Middle)
        anchor.y = r.center().y;
    else if (valign_ == render::TextVAlign::Bottom)
        anchor.y = r.bottom();
    const float size = fontSize_ > 0.0f ? fontSize_ : static_cast<float>(font_->pointSize());
    // Size 24 with a font of point size 48 at scale 2 gives k 1. The lower bound of 1 prevents
    // division by zero.
    float k = scale * size / static_cast<float>(std::max(font_->pointSize(), 1));
    // Shrink to fit: the whole line stays inside the rectangle however long it is.
    const Vector2 natural = renderer.measureText(*font_, text_, k);
    // The tighter side decides, and text is never enlarged: 300 by 40 in 150 by 30 gives 0.5 and
    // 0.75, so fit is 0.5.
    float fit = 1.0f;
    if (natural.x > r.w && natural.x > 0.0f)
        fit = std::min(fit, std::max(r.w, 0.0f) / natural.x);
    if (natural.y > r.h && natural.y > 0.0f)
        fit = std::min(fit, std::max(r.h, 0.0f) / natural.y);
    k *= fit;
    drawn_ = renderer.drawText(*font_, text_, anchor, withAlpha(color_, alpha), align_, valign_, k);
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropping held_ means a press under way cannot click even if the button is enabled again
    // before the Up.
    if (!interactable)
        pressed_ = held_ = false;
}

void Button::onPointerDown(const input::PointerEvent& event) {
    if (!interactable_)
        return;
    // held_ lasts for the whole press, while pressed_ follows whether the pointer is over the
    // button, so sliding off and back restores the tint.
    held_ = true;
    pressed_ = hitTest(event.position);
}

void Button::onPointerDrag(const input::PointerEvent& event) {
    if (held_)
        pressed_ = hitTest(event.position);
}

void Button::onPointerUp(const input::PointerEvent& event) {
    // The click is decided before the flags are cleared, and subscribers are called last, so they
    // find the button already released.
    const bool click = held_ && interactable_ && !event.cancelled && hitTest(event.position);
    held_ = pressed_ = false;
    if (click)
        clicks_.onNext(rx::Unit{});
}

Color Button::drawColor() const {
    return pressed_ ? multiply(color(), pressedTint_) : color();
}

} // namespace engine::ui
