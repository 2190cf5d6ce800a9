#pragma once
// The canvas's building blocks: Image (a sprite or a plain, optionally rounded, colour rectangle), Text (one line
// in a TTF font) and Button (an Image that can be pressed and clicked).
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/ui_node.h"

#include <memory>
#include <string>

namespace engine::ui {

/// Draws its sprite stretched over its rectangle (or fitted inside it when preserveAspect is on), tinted by
/// `color`; without a sprite it fills the rectangle with `color`. Does not block the pointer by default.
class Image : public UiNode {
public:
    explicit Image(std::string name = {}, Color color = {}) : UiNode(std::move(name)), color_(color) {}

    void setSprite(render::Sprite sprite) { sprite_ = std::move(sprite); }
    [[nodiscard]] const render::Sprite& sprite() const { return sprite_; }
    void setColor(Color color) { color_ = color; }
    [[nodiscard]] Color color() const { return color_; }
    /// Corner radius in reference pixels for the plain colour rectangle (sprites are never rounded).
    void setCornerRadius(float radius) { cornerRadius_ = radius; }
    [[nodiscard]] float cornerRadius() const { return cornerRadius_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

protected:
    void onDraw(render::Renderer& renderer, float alpha, float scale) override;
    /// Colour used for drawing; Button darkens it while pressed.
    [[nodiscard]] virtual Color drawColor() const { return color_; }

private:
    render::Sprite sprite_;
    Color color_;
    float cornerRadius_ = 0.0f;
    bool preserveAspect_ = false;
};

/// One line of text aligned inside its rectangle. The font is drawn at fontSize reference pixels, i.e. scaled by
/// canvas scale * fontSize / font point size, so open the font at about the size it appears on screen. A text
/// too long or too tall for its rectangle is drawn smaller until it fits.
class Text : public UiNode {
public:
    explicit Text(std::string name = {}, std::shared_ptr<render::Font> font = nullptr, std::string text = {})
        : UiNode(std::move(name)), font_(std::move(font)), text_(std::move(text)) {}

    void setFont(std::shared_ptr<render::Font> font) { font_ = std::move(font); }
    [[nodiscard]] const std::shared_ptr<render::Font>& font() const { return font_; }
    void setText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] const std::string& text() const { return text_; }
    void setColor(Color color) { color_ = color; }
    [[nodiscard]] Color color() const { return color_; }
    void setAlignment(render::TextAlign align, render::TextVAlign valign = render::TextVAlign::Middle) {
        align_ = align;
        valign_ = valign;
    }
    /// Size in reference pixels; 0 (the default) uses the font's point size.
    void setFontSize(float size) { fontSize_ = size; }
    [[nodiscard]] float fontSize() const { return fontSize_; }
    /// Screen rectangle the text covered when it was last drawn (empty before that, or when it had no text).
    [[nodiscard]] const render::Rect& drawnRect() const { return drawn_; }

protected:
    void onDraw(render::Renderer& renderer, float alpha, float scale) override;

private:
    std::shared_ptr<render::Font> font_;
    std::string text_;
    Color color_{255, 255, 255, 255};
    render::TextAlign align_ = render::TextAlign::Center;
    render::TextVAlign valign_ = render::TextVAlign::Middle;
    float fontSize_ = 0.0f;
    render::Rect drawn_{0.0f, 0.0f, 0.0f, 0.0f};
};

/// Pressed while a pointer that went down on it is over it; clicks when that pointer is released over it (and the
/// release was not a cancel). Blocks the pointer. While not interactable it still blocks but never presses.
class Button : public Image {
public:
    explicit Button(std::string name = {}, Color color = {}) : Image(std::move(name), color) { setBlocksPointer(true); }

    /// Fires once per click.
    [[nodiscard]] rx::Observable<rx::Unit> onClick() const { return clicks_.asObservable(); }
    [[nodiscard]] bool isPressed() const { return pressed_; }
    void setInteractable(bool interactable);
    [[nodiscard]] bool interactable() const { return interactable_; }
    /// Multiplied into the colour while pressed.
    void setPressedTint(Color tint) { pressedTint_ = tint; }

protected:
    void onPointerDown(const input::PointerEvent& event) override;
    void onPointerDrag(const input::PointerEvent& event) override;
    void onPointerUp(const input::PointerEvent& event) override;
    [[nodiscard]] Color drawColor() const override;

private:
    rx::Subject<rx::Unit> clicks_;
    Color pressedTint_{200, 200, 200, 255};
    bool pressed_ = false;
    bool held_ = false; // a press started here and has not been released yet
    bool interactable_ = true;
};

/// Component-wise product of two colours (255 is 1.0).
[[nodiscard]] Color multiply(Color a, Color b);

} // namespace engine::ui
