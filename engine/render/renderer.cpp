/*
 * Draws shapes, sprites and text through one SDL_Renderer held in a State, which also owns the
 * scratch buffers, the frame counter and the text texture cache. Filled round shapes are cut into
 * pixel rows by pushSpan and sent in one batch by flushSpans. Text goes through textEntry, which
 * finds or rasterises a white texture and stamps it with the current frame number, after which
 * drawSprite tints it. present() ends the frame: it moves the counter on and trims the cache by
 * those stamps.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace engine::render {

static_assert(sizeof(Color) == 4, "PixelBuffer reads RGBA32 straight into Color");

Color PixelBuffer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color{0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

// Clamping the loop bounds keeps the scan inside the buffer: a region with x = -3 and w = 10
// visits columns 0 to 6. A region wholly outside runs no iterations and gives 0.
int PixelBuffer::count(const IntRect& r, const std::function<bool(Color)>& pred) const {
    int n = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, height); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, width); ++x)
            n += pred(at(x, y)) ? 1 : 0;
    return n;
}

namespace {

// is_transparent, together with std::equal_to<> below, lets find() take a string_view, so looking
// up cached text builds no temporary std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

} // namespace

struct Renderer::TextEntry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUsedFrame = 0;
};

// Owns the raw SDL handles, hence no copying. The destructor also cleans up when a factory throws
// halfway, for example when the surface exists but its renderer could not be created.
struct Renderer::State {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // owned; only for software renderers
    // The int's value is never read; what counts is whether the object still exists, which the
    // weak pointers from lifetime() can test.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    StringMap<StringMap<TextEntry>> text; // font key -> string -> texture
    std::size_t textCount = 0;
    std::uint64_t frame = 0;
    std::vector<SDL_FRect> spans;   // scratch for filled shapes, reused every call
    std::vector<SDL_FPoint> points; // scratch for outlines

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // The order matters: cached textures go while the renderer still exists, then the token
        // expires, then the renderer is destroyed, and last the surface it draws into.
        text.clear();
        alive.reset(); // textures still held elsewhere now know SDL frees them with the renderer
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

// Blending is switched on once here and the shape calls rely on it, so code that changes the mode
// has to put it back, as clear() does.
Renderer::Renderer(std::shared_ptr<State> state) : state_(std::move(state)) {
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
}
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;
Renderer::~Renderer() = default;

Renderer Renderer::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0)
        throw RenderError("software renderer needs a positive size");
    auto state = std::make_shared<State>();
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!state->surface)
        throw RenderError(std::string("cannot create the frame surface: ") + SDL_GetError());
    state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (!state->renderer)
        throw RenderError(std::string("cannot create the software renderer: ") + SDL_GetError());
    return Renderer(std::move(state));
}

Renderer Renderer::createForWindow(SDL_Window* window, bool vsync) {
    if (!window)
        throw RenderError("createForWindow needs a window");
    auto state = std::make_shared<State>();
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync)
        flags |= SDL_RENDERER_PRESENTVSYNC;
    state->renderer = SDL_CreateRenderer(window, -1, flags);
    // The second attempt asks for SDL's software renderer but carries over the vsync flag, so the
    // caller's wish survives the fallback.
    if (!state->renderer)
        state->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (flags & SDL_RENDERER_PRESENTVSYNC));
    if (!state->renderer)
        throw RenderError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return Renderer(std::move(state));
}

SDL_Renderer* Renderer::sdl() const {
    return state_->renderer;
}

SDL_Surface* Renderer::surface() const {
    return state_->surface;
}

IntRect Renderer::outputRect() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(state_->renderer, &w, &h);
    return {0, 0, w, h};
}

// Shares ownership bookkeeping with State::alive without extending its life, so holding the result
// does not keep the renderer alive.
std::weak_ptr<void> Renderer::lifetime() const {
    return std::weak_ptr<void>(std::static_pointer_cast<void>(state_->alive));
}

void Renderer::setDrawColor(Color c) {
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
}

void Renderer::clear(Color color) {
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(state_->renderer, color.r, color.g, color.b, 255);
    SDL_RenderClear(state_->renderer);
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
}

// Rounds outwards so partly covered pixels stay drawable: x = 10.4 with w = 5.2 ends at 15.6,
// which gives a clip from 10 to 16, 6 pixels wide.
void Renderer::setClip(const Rect& r) {
    const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.right()) - std::floor(r.x)),
                        static_cast<int>(std::ceil(r.bottom()) - std::floor(r.y))};
    SDL_RenderSetClipRect(state_->renderer, &clip);
}

void Renderer::clearClip() {
    SDL_RenderSetClipRect(state_->renderer, nullptr);
}

void Renderer::present() {
    SDL_RenderPresent(state_->renderer);
    // Entries were stamped with the value before the increment, so that one is kept for the
    // comparison below: after frame 7 the counter reads 8, and entries stamped 7 survive.
    const std::uint64_t shown = state_->frame++;
    // The limit is soft: 256 entries cause no sweep and 257 do, but if all of them were used in
    // this frame they all stay. The sweep destroys entries, so a TextEntry pointer must not be
    // kept across present().
    if (state_->textCount <= kTextCacheSoftLimit)
        return;
    // Over the limit: keep only the strings drawn in the frame just shown.
    for (auto& [font, strings] : state_->text) {
        std::erase_if(strings, [shown](const auto& kv) { return kv.second.lastUsedFrame != shown; });
    }
    // Fonts left without strings are removed too, and the total is then recounted from what
    // remains.
    std::erase_if(state_->text, [](const auto& kv) { return kv.second.empty(); });
    state_->textCount = 0;
    for (const auto& [font, strings] : state_->text)
        state_->textCount += strings.size();
}

bool Renderer::setVSync(bool on) {
    return SDL_RenderSetVSync(state_->renderer, on ? 1 : 0) == 0;
}

bool Renderer::vSync() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(state_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void Renderer::fillRect(const Rect& r, Color color) {
    if (r.w <= 0.0f || r.h <= 0.0f)
        return;
    setDrawColor(color);
    const SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(state_->renderer, &fr);
}

void Renderer::drawRect(const Rect& r, Color color) {
    if (r.w <= 0.0f || r.h <= 0.0f)
        return;
    setDrawColor(color);
    const SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderDrawRectF(state_->renderer, &fr);
}

// Sends the collected rows in one SDL call. The rows do not overlap, so a translucent colour is
// blended once per pixel; clear() empties the vector but keeps its capacity for the next shape.
void Renderer::flushSpans(Color color) {
    if (state_->spans.empty())
        return;
    setDrawColor(color);
    SDL_RenderFillRectsF(state_->renderer, state_->spans.data(), static_cast<int>(state_->spans.size()));
    state_->spans.clear();
}

namespace {

// One horizontal pixel row [x0, x1) at row y, snapped to whole pixels so every backend fills the same pixels. A
// row just below the last one with the same ends makes that one a row taller, so the straight sides of a shape
// cost one rectangle instead of one a row.
void pushSpan(std::vector<SDL_FRect>& spans, float x0, float x1, int y) {
    const float a = std::round(x0);
    const float b = std::round(x1);
    // A row whose ends round to the same pixel is dropped: 2.1 to 2.4 becomes 2 to 2 and draws
    // nothing.
    if (b <= a)
        return;
    if (!spans.empty()) {
        SDL_FRect& last = spans.back();
        // Exact float comparison works because the values are whole numbers. With {3, 5, 10, 1} as
        // the last rectangle, a row from 3 to 13 at y = 6 turns it into {3, 5, 10, 2}.
        if (last.x == a && last.w == b - a && last.y + last.h == static_cast<float>(y)) {
            last.h += 1.0f;
            return;
        }
    }
    spans.push_back(SDL_FRect{a, static_cast<float>(y), b - a, 1.0f});
}

} // namespace

void Renderer::fillRoundedRect(const Rect& r, float radius, Color color) {
    if (r.w <= 0.0f || r.h <= 0.0f)
        return;
    const float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Corners this small would not show on whole pixels, so the plain rectangle is drawn.
    if (rad < 0.5f) {
        fillRect(r, color);
        return;
    }
    auto& spans = state_->spans;
    spans.clear();
    const int y0 = static_cast<int>(std::round(r.y));
    const int y1 = static_cast<int>(std::round(r.bottom()));
    const float top = r.y + rad;
    const float bottom = r.bottom() - rad;
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // d is how far the row's centre lies above the upper corner centres or below the lower
        // ones; it stays 0 along the straight sides.
        float d = 0.0f;
        if (yc < top)
            d = top - yc;
        else if (yc > bottom)
            d = yc - bottom;
        // Circle equation for the corner. With a radius of 10 and r.y = 0, row 0 has d = 9.5, so
        // the inset is 10 - sqrt(9.75), about 6.9 pixels on either side. The max keeps rounding
        // errors from giving sqrt a negative number.
        const float inset = rad - std::sqrt(std::max(0.0f, rad * rad - d * d));
        pushSpan(spans, r.x + inset, r.right() - inset, y);
    }
    flushSpans(color);
}

void Renderer::fillCircle(Vector2 centre, float radius, Color color) {
    if (radius <= 0.0f)
        return;
    auto& spans = state_->spans;
    spans.clear();
    const int y0 = static_cast<int>(std::floor(centre.y - radius));
    const int y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        // The floor and ceil above can add a row whose centre lies outside the circle; without
        // this check sqrt would get a negative number and yield NaN.
        if (std::abs(dy) > radius)
            continue;
        // Half the chord at the row's centre. For centre (10, 10) and radius 2, rows 8 to 11 have
        // halves of about 1.32, 1.94, 1.94 and 1.32; the middle two both span 8 to 12 and merge.
        const float half = std::sqrt(radius * radius - dy * dy);
        pushSpan(spans, centre.x - half, centre.x + half, y);
    }
    flushSpans(color);
}

void Renderer::drawCircle(Vector2 centre, float radius, Color color) {
    if (radius <= 0.0f)
        return;
    const int segments = std::clamp(static_cast<int>(radius), 16, 128);
    auto& pts = state_->points;
    pts.clear();
    // The inclusive bound adds a closing point at the full turn, so 16 segments use 17 points.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back(SDL_FPoint{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    setDrawColor(color);
    SDL_RenderDrawLinesF(state_->renderer, pts.data(), static_cast<int>(pts.size()));
}

void Renderer::drawLine(Vector2 from, Vector2 to, Color color) {
    setDrawColor(color);
    SDL_RenderDrawLineF(state_->renderer, from.x, from.y, to.x, to.y);
}

void Renderer::drawSprite(const Sprite& sprite, const Rect& dest, float rotationDeg, Color tint, bool flipX) {
    SDL_Texture* tex = sprite.texture ? sprite.texture->sdl() : nullptr;
    if (!tex || dest.w <= 0.0f || dest.h <= 0.0f)
        return;
    // The modulation is stored on the texture, which several sprites may share, so it is set
    // before each copy; otherwise the previous tint would carry over.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    const SDL_Rect src{sprite.source.x, sprite.source.y, sprite.source.w, sprite.source.h};
    // A source without a positive width and height means the whole texture.
    const bool whole = sprite.source.w <= 0 || sprite.source.h <= 0;
    SDL_RenderCopyExF(state_->renderer, tex, whole ? nullptr : &src, &dst, static_cast<double>(rotationDeg), nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Returns the cached entry for this font key and string, creating it on a miss. Both paths stamp
// the current frame, so merely measuring a string also keeps it in the cache. The pointer stays
// valid while other entries are added, since unordered_map does not move its elements.
const Renderer::TextEntry* Renderer::textEntry(const Font& font, std::string_view text) {
    auto fontIt = state_->text.find(std::string_view(font.key()));
    if (fontIt == state_->text.end())
        fontIt = state_->text.emplace(font.key(), StringMap<TextEntry>{}).first;
    auto& strings = fontIt->second;
    if (auto it = strings.find(text); it != strings.end()) {
        it->second.lastUsedFrame = state_->frame;
        return &it->second;
    }
    // Rasterised in white so any colour can be applied with a colour mod at draw time.
    std::string owned(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font.sdl(), owned.c_str(), SDL_Color{255, 255, 255, 255});
    // A failed rasterisation is not cached, so the next call with this string tries again.
    if (!surface)
        return nullptr;
    std::shared_ptr<Texture> tex;
    try {
        tex = makeTexture(state_->renderer, lifetime(), surface);
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_FreeSurface(surface);
    ++state_->textCount;
    auto [it, inserted] = strings.emplace(std::move(owned), TextEntry{std::move(tex), state_->frame});
    return &it->second;
}

Rect Renderer::drawText(const Font& font, std::string_view text, Vector2 anchor, Color color, TextAlign align,
                        TextVAlign valign, float scale) {
    if (text.empty() || scale <= 0.0f)
        return Rect{anchor.x, anchor.y, 0.0f, 0.0f};
    const TextEntry* entry = textEntry(font, text);
    if (!entry)
        return Rect{anchor.x, anchor.y, 0.0f, 0.0f};
    const float w = static_cast<float>(entry->texture->width()) * scale;
    const float h = static_cast<float>(entry->texture->height()) * scale;
    float x = anchor.x;
    float y = anchor.y;
    if (align == TextAlign::Center)
        x -= w * 0.5f;
    else if (align == TextAlign::Right)
        x -= w;
    if (valign == TextVAlign::Middle)
        y -= h * 0.5f;
    else if (valign == TextVAlign::Bottom)
        y -= h;
    // The position is rounded to whole pixels, but the size is not. Text 101 wide centred on x =
    // 200 starts at 149.5 and is placed at 150; the returned box has the rounded position.
    const Rect box{std::round(x), std::round(y), w, h};
    drawSprite(Sprite::of(entry->texture), box, 0.0f, color);
    return box;
}

Vector2 Renderer::measureText(const Font& font, std::string_view text, float scale) {
    // Empty text is zero wide but keeps the font's height, so an empty line still takes up space
    // in a layout; drawText returns a box of zero height for it.
    if (text.empty())
        return {0.0f, static_cast<float>(TTF_FontHeight(font.sdl())) * scale};
    const TextEntry* entry = textEntry(font, text);
    if (!entry)
        return {};
    return {static_cast<float>(entry->texture->width()) * scale, static_cast<float>(entry->texture->height()) * scale};
}

std::size_t Renderer::textCacheSize() const {
    return state_->textCount;
}

std::shared_ptr<Texture> Renderer::createTexture(SDL_Surface* surface) const {
    return makeTexture(state_->renderer, lifetime(), surface);
}

PixelBuffer Renderer::readPixels() const {
    const IntRect out = outputRect();
    PixelBuffer buf{out.w, out.h,
                    std::vector<Color>(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h))};
    // The pitch of w * 4 means rows without padding, which matches how PixelBuffer::at computes
    // its index.
    if (SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buf.pixels.data(), out.w * 4) != 0)
        throw RenderError(std::string("cannot read the frame back: ") + SDL_GetError());
    return buf;
}

void Renderer::savePNG(const std::string& path) const {
    PixelBuffer buf = readPixels();
    // The surface borrows buf's memory instead of copying it, so buf has to outlive it; freeing
    // the surface leaves the pixels to the vector.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(buf.pixels.data(), buf.width, buf.height, 32, buf.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s)
        throw RenderError(std::string("cannot wrap the frame for saving: ") + SDL_GetError());
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0)
        throw RenderError("cannot save '" + path + "': " + IMG_GetError());
}

} // namespace engine::render
