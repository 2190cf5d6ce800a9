/*
 * Turns PNG and SVG files into SDL textures and shares them through the resource cache.
 * TextureLibrary::acquire packs path and size into a string key; to load an entry, the cache runs
 * the loader registered in the constructor, which unpacks that key, decodes with loadImageSurface
 * and uploads with makeTexture. The key alone carries the requested size to the loader, so
 * cacheKey and the parsing must change together. Textures and the loader hold the renderer's
 * lifetime weakly and test it before they hand a raw SDL pointer on to SDL.
 */
#include "engine/render/texture.h"

#include "engine/render/font.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::render {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> owner)
    : texture_(texture), width_(width), height_(height), owner_(std::move(owner)) {}

Texture::~Texture() {
    // SDL frees every texture of a renderer when the renderer goes; only destroy ours while it is still there.
    if (!owner_.expired())
        SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::sdl() const {
    return owner_.expired() ? nullptr : texture_;
}

Vector2 Sprite::size() const {
    if (!texture)
        return {};
    if (source.w > 0 && source.h > 0)
        return {static_cast<float>(source.w), static_cast<float>(source.h)};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

std::shared_ptr<Texture> makeTexture(SDL_Renderer* renderer, std::weak_ptr<void> owner, SDL_Surface* surface) {
    // The loader keeps `renderer` as a raw pointer, which stays non-null after the renderer is
    // destroyed, so only `owner` can tell that it must no longer be used.
    if (!renderer || owner.expired())
        throw RenderError("cannot create a texture: the renderer is gone");
    if (!surface)
        throw RenderError("cannot create a texture from a null surface");
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex)
        throw RenderError(std::string("SDL_CreateTextureFromSurface failed: ") + SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(tex, surface->w, surface->h, std::move(owner));
}

namespace {

bool hasSvgExtension(const std::string& file) {
    if (file.size() < 4)
        return false;
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which plain char can give for non-ASCII bytes.
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Only an SVG is decoded straight to the requested size; a PNG comes back at its own size for
// loadImageSurface to resample. Any file without the .svg extension is read as PNG.
SurfacePtr decode(const std::string& file, bool svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw)
        throw RenderError("cannot open image '" + file + "': " + SDL_GetError());
    SDL_Surface* raw = nullptr;
    if (svg && (width > 0 || height > 0))
        raw = IMG_LoadSizedSVG_RW(rw, width, height);
    else
        raw = IMG_LoadTyped_RW(rw, 0, svg ? "SVG" : "PNG");
    // Neither load call closes the stream (the 0 passed to IMG_LoadTyped_RW says so), so this one
    // close serves success and failure alike.
    SDL_RWclose(rw);
    if (!raw)
        throw RenderError("cannot decode image '" + file + "': " + IMG_GetError());
    return SurfacePtr(raw);
}

} // namespace

SDL_Surface* loadImageSurface(const std::string& file, int width, int height) {
    const bool svg = hasSvgExtension(file);
    SurfacePtr raw = decode(file, svg, std::max(width, 0), std::max(height, 0));
    // The stretch below needs source and target in the same 32-bit format, and callers get ARGB
    // whatever the file held.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        throw RenderError("cannot convert image '" + file + "': " + SDL_GetError());
    if (width <= 0 && height <= 0)
        return argb.release();

    // At most one side is still missing here, and it follows from the other by the image's
    // proportions: a 200x100 image requested at 0x50 gets w = 200 * 50 / 100 = 100. The minimum of
    // 1 keeps very flat images drawable: 1000x2 at width 100 would otherwise round to height 0.
    int w = width;
    int h = height;
    if (w <= 0)
        w = std::max(1, static_cast<int>(std::lround(static_cast<double>(argb->w) * h / argb->h)));
    if (h <= 0)
        h = std::max(1, static_cast<int>(std::lround(static_cast<double>(argb->h) * w / argb->w)));
    // An SVG already rasterised at the target size stops here and is not blurred by a second
    // resampling.
    if (w == argb->w && h == argb->h)
        return argb.release();

    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled || SDL_SoftStretchLinear(argb.get(), nullptr, scaled.get(), nullptr) != 0)
        throw RenderError("cannot resample image '" + file + "': " + SDL_GetError());
    return scaled.release();
}

TextureLibrary::TextureLibrary(const Renderer& renderer, core::ResourceCache& cache, std::string baseDir)
    : cache_(cache) {
    cache_.registerLoader<Texture>([sdl = renderer.sdl(), owner = renderer.lifetime(),
                                    baseDir = std::move(baseDir)](const std::string& key) -> std::shared_ptr<Texture> {
        // Keys look like "<path>@<w>x<h>"; the path itself may contain '@', the size part never does.
        const auto at = key.rfind('@');
        // Searching from the '@' skips any 'x' in the path. If there is no '@', the search starts
        // at npos and finds nothing, so the check below catches both cases.
        const auto x = key.find('x', at);
        if (at == std::string::npos || x == std::string::npos)
            throw RenderError("malformed texture key '" + key + "'");
        int w = 0;
        int h = 0;
        std::from_chars(key.data() + at + 1, key.data() + x, w);
        std::from_chars(key.data() + x + 1, key.data() + key.size(), h);
        // The surface is needed only until the upload; the smart pointer frees it even when
        // makeTexture throws.
        SurfacePtr surface(loadImageSurface(resolveAssetPath(baseDir, key.substr(0, at)), w, h));
        return makeTexture(sdl, owner, surface.get());
    });
}

// Negative sizes become 0, so -1 and 0 share an entry. 64x0 and 64x32 stay separate entries even
// if they yield the same pixels.
std::string TextureLibrary::cacheKey(const std::string& path, int width, int height) {
    return path + '@' + std::to_string(std::max(width, 0)) + 'x' + std::to_string(std::max(height, 0));
}

std::shared_ptr<Texture> TextureLibrary::acquire(const std::string& path, int width, int height) {
    return cache_.acquire<Texture>(cacheKey(path, width, height));
}

Sprite TextureLibrary::acquireSprite(const std::string& path, int width, int height) {
    return Sprite::of(acquire(path, width, height));
}

bool TextureLibrary::release(const std::string& path, int width, int height) {
    return cache_.release(cacheKey(path, width, height));
}

int TextureLibrary::refCount(const std::string& path, int width, int height) const {
    return cache_.refCount(cacheKey(path, width, height));
}

} // namespace engine::render
