#pragma once
// TrueType fonts through SDL2_ttf, cached by (path, point size) in the resource cache.
#include "engine/core/resource_cache.h"
#include "engine/math/vector.h"

#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font; // NOLINT(modernize-use-using): matches SDL_ttf's own declaration

namespace engine::render {

/// Horizontal placement of text relative to its anchor point.
enum class TextAlign { Left, Center, Right };
/// Vertical placement of text relative to its anchor point.
enum class TextVAlign { Top, Middle, Bottom };

/// One opened TTF face at one point size. Keeps SDL_ttf initialised for as long as it lives.
class Font {
public:
    /// Opens `file` at `pointSize`; `key` identifies the font in text caches (two fonts with the same key must
    /// render identically). Throws RenderError when the file cannot be opened.
    Font(const std::string& file, int pointSize, std::string key);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] TTF_Font* sdl() const { return font_; }
    [[nodiscard]] int pointSize() const { return pointSize_; }
    /// Recommended distance between baselines, in pixels.
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] const std::string& key() const { return key_; }
    /// Size in pixels of `text` (UTF-8) on one line; allocates a C string, so not for every frame.
    [[nodiscard]] Vector2 measure(std::string_view text) const;

private:
    TTF_Font* font_ = nullptr;
    int pointSize_;
    std::string key_;
};

/// Loads fonts through a ResourceCache keyed by "path@size". Registers the cache's loader for Font (one library
/// per cache); the loader captures only `baseDir`, so the cache may outlive the library.
class FontLibrary {
public:
    /// `baseDir` is prepended (with a '/') to relative paths when opening files.
    explicit FontLibrary(core::ResourceCache& cache, std::string baseDir = {});

    /// The font at `path` and `pointSize`; adds a reference. Throws core::ResourceError when it cannot be opened.
    std::shared_ptr<Font> acquire(const std::string& path, int pointSize);
    /// Drops a reference taken by acquire; false if not loaded.
    bool release(const std::string& path, int pointSize);
    [[nodiscard]] int refCount(const std::string& path, int pointSize) const;
    /// The cache key for (path, size), e.g. "fonts/DejaVuSans.ttf@24".
    [[nodiscard]] static std::string cacheKey(const std::string& path, int pointSize);

private:
    core::ResourceCache& cache_;
};

/// `path` joined to `baseDir` unless it is absolute or baseDir is empty.
[[nodiscard]] std::string resolveAssetPath(const std::string& baseDir, const std::string& path);

} // namespace engine::render
