#pragma once
// GPU (or software) images: Texture owns one SDL_Texture, Sprite names a region of a texture, and TextureLibrary
// loads PNG/SVG files through the resource cache at a requested pixel size.
#include "engine/core/resource_cache.h"
#include "engine/math/vector.h"

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

class Renderer;

/// Drawing failed to set up (no renderer, texture creation or image saving failed); the message says why.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One SDL_Texture with alpha blending on. It holds a weak reference to its renderer's lifetime: when the renderer
/// is destroyed first, SDL has already freed the texture and this object only forgets it.
class Texture {
public:
    /// Takes ownership of `texture` (must not be null), created by the renderer whose lifetime `owner` tracks.
    Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> owner);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The SDL handle; null once the owning renderer is gone.
    [[nodiscard]] SDL_Texture* sdl() const;
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<void> owner_;
};

/// Integer pixel rectangle inside a texture.
struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

/// A region of a texture (the whole texture when `source` is empty). Cheap to copy.
struct Sprite {
    std::shared_ptr<Texture> texture;
    IntRect source{}; ///< Zero width or height means the whole texture.

    /// The whole of `texture`.
    [[nodiscard]] static Sprite of(std::shared_ptr<Texture> texture) { return Sprite{std::move(texture), {}}; }
    [[nodiscard]] bool valid() const { return texture && texture->sdl(); }
    /// Size of the region in texture pixels; zero for an empty sprite.
    [[nodiscard]] Vector2 size() const;
};

/// Loads images through a ResourceCache, so each (path, size) is decoded once and reference counted. SVGs are
/// rasterised at the requested size; PNGs are decoded at their own size and resampled when another is asked for.
/// A requested width or height of 0 keeps the aspect ratio from the other; both 0 means the file's own size.
/// Registers the cache's loader for Texture, so use one library per cache. The loader holds no pointer to this
/// object, only to the renderer's lifetime, so the cache may outlive the library.
class TextureLibrary {
public:
    /// `baseDir` is prepended (with a '/') to relative paths when loading; cache keys use the path as given.
    TextureLibrary(const Renderer& renderer, core::ResourceCache& cache, std::string baseDir = {});

    /// The texture for `path` at `width` x `height` pixels; adds a reference. Throws core::ResourceError when the
    /// file is missing or cannot be decoded.
    std::shared_ptr<Texture> acquire(const std::string& path, int width = 0, int height = 0);
    /// Same as acquire, wrapped as a whole-texture Sprite.
    Sprite acquireSprite(const std::string& path, int width = 0, int height = 0);
    /// Drops the reference taken by acquire with the same arguments; false if that entry is not loaded.
    bool release(const std::string& path, int width = 0, int height = 0);
    /// Current reference count of (path, size).
    [[nodiscard]] int refCount(const std::string& path, int width = 0, int height = 0) const;

    /// The cache key used for (path, size), e.g. "sprites/star.svg@64x0".
    [[nodiscard]] static std::string cacheKey(const std::string& path, int width, int height);

private:
    core::ResourceCache& cache_;
};

/// Wraps `surface` (not consumed) in a new texture of `renderer`, whose lifetime `owner` tracks; linear filtering
/// and alpha blending on. Throws RenderError.
std::shared_ptr<Texture> makeTexture(SDL_Renderer* renderer, std::weak_ptr<void> owner, SDL_Surface* surface);

/// Decodes the image at `file` (PNG or, by extension, SVG) at the requested size into a new 32-bit ARGB surface
/// (the caller frees it). Throws RenderError with SDL_image's message on failure.
SDL_Surface* loadImageSurface(const std::string& file, int width, int height);

} // namespace engine::render
