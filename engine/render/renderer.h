#pragma once
// Renderer: immediate-mode 2D drawing over an SDL_Renderer, either a window's or a software renderer drawing into
// an SDL_Surface (headless runs, tests, screenshots). Shapes, sprites and cached text, plus frame read-back.
#include "engine/math/vector.h"
#include "engine/render/font.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine::render {

/// A copy of the frame in RGBA order, row-major, top row first.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    /// The pixel at (x, y); transparent black outside the buffer.
    [[nodiscard]] Color at(int x, int y) const;
    /// How many pixels of the region `r` (clipped to the buffer) satisfy `pred`.
    [[nodiscard]] int count(const IntRect& r, const std::function<bool(Color)>& pred) const;
};

/// Draws in output pixels (x right, y down) with alpha blending. Move-only (a moved-from renderer must not be
/// used). Textures it creates stay safe to destroy after it is gone. Shape scratch buffers are reused, so drawing
/// allocates nothing once warmed up (text allocates only when a new string is first rasterised).
class Renderer {
public:
    /// Text textures kept between frames before unused ones are dropped (see present()).
    static constexpr std::size_t kTextCacheSoftLimit = 256;

    /// Headless renderer into its own `width` x `height` ARGB surface; works without any video driver.
    /// Throws RenderError when SDL cannot create it.
    static Renderer createSoftware(int width, int height);
    /// Renderer for `window`: accelerated if possible, else software, with vsync when asked (SDL waits for a
    /// display period itself where it cannot sync). Throws RenderError.
    static Renderer createForWindow(SDL_Window* window, bool vsync = true);

    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    [[nodiscard]] SDL_Renderer* sdl() const;
    /// The surface a software renderer draws into; null for a window renderer.
    [[nodiscard]] SDL_Surface* surface() const;
    /// Size of the drawable area in pixels (follows the window when it is resized).
    [[nodiscard]] IntRect outputRect() const;
    [[nodiscard]] int width() const { return outputRect().w; }
    [[nodiscard]] int height() const { return outputRect().h; }
    /// Lifetime token handed to textures so they know whether this renderer still exists.
    [[nodiscard]] std::weak_ptr<void> lifetime() const;

    /// Fills the whole output with `color` (alpha ignored).
    void clear(Color color);
    /// Limits drawing to `r` (pixels) until clearClip(); clear() still fills the whole target.
    void setClip(const Rect& r);
    void clearClip();
    /// Shows the frame (window) and ages the text cache; software frames stay readable after it.
    void present();
    /// Whether present() waits for the display's vertical blank; false when SDL cannot change it.
    bool setVSync(bool on);
    /// Whether present() waits for the display (a real or a simulated vertical blank).
    [[nodiscard]] bool vSync() const;

    void fillRect(const Rect& r, Color color);
    void drawRect(const Rect& r, Color color);
    /// Rectangle with quarter-circle corners of `radius` pixels (clamped to half the shorter side).
    void fillRoundedRect(const Rect& r, float radius, Color color);
    void fillCircle(Vector2 centre, float radius, Color color);
    void drawCircle(Vector2 centre, float radius, Color color);
    void drawLine(Vector2 from, Vector2 to, Color color);

    /// Draws `sprite` stretched to `dest`, turned `rotationDeg` clockwise on screen about its centre. `tint`
    /// multiplies the colours and its alpha the opacity. Invalid sprites are skipped.
    void drawSprite(const Sprite& sprite, const Rect& dest, float rotationDeg = 0.0f, Color tint = {},
                    bool flipX = false);
    /// Same, placed by centre and size.
    void drawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDeg = 0.0f, Color tint = {},
                    bool flipX = false) {
        drawSprite(sprite, Rect::centered(centre, size), rotationDeg, tint, flipX);
    }

    /// Draws one line of UTF-8 `text` so that its box is aligned to `anchor` as asked, scaled by `scale`, and
    /// returns the box. The text is rasterised once per (font, string) and reused while it is drawn each frame;
    /// the colour is applied at draw time, so changing it costs nothing. Empty text draws nothing.
    Rect drawText(const Font& font, std::string_view text, Vector2 anchor, Color color,
                  TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, float scale = 1.0f);
    /// Box size `drawText` would use, from the same cache.
    Vector2 measureText(const Font& font, std::string_view text, float scale = 1.0f);
    /// Number of cached text textures.
    [[nodiscard]] std::size_t textCacheSize() const;

    /// Wraps an SDL surface (any format) in a texture of this renderer. Throws RenderError.
    [[nodiscard]] std::shared_ptr<Texture> createTexture(SDL_Surface* surface) const;

    /// Copies the current frame (what was drawn since the last clear).
    [[nodiscard]] PixelBuffer readPixels() const;
    /// Writes the current frame as a PNG file. Throws RenderError on failure.
    void savePNG(const std::string& path) const;

private:
    struct State;
    struct TextEntry;
    explicit Renderer(std::shared_ptr<State> state);
    const TextEntry* textEntry(const Font& font, std::string_view text);
    void setDrawColor(Color c);
    void flushSpans(Color color);

    std::shared_ptr<State> state_;
};

} // namespace engine::render
