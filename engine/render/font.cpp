/*
 * Opens fonts and shares them through a resource cache. FontLibrary folds path and size into one
 * string key, and the loader it registers on construction splits that key again to open the Font.
 * Acquire, release and refCount build the key the same way, so a caller must repeat the same path
 * spelling and size to reach the same entry.
 */
#include "engine/render/font.h"

#include "engine/render/texture.h"

#include <SDL_ttf.h>

namespace engine::render {

std::string resolveAssetPath(const std::string& baseDir, const std::string& path) {
    if (baseDir.empty() || path.empty() || path.front() == '/')
        return path;
    if (baseDir.back() == '/')
        return baseDir + path;
    return baseDir + '/' + path;
}

Font::Font(const std::string& file, int pointSize, std::string key) : pointSize_(pointSize), key_(std::move(key)) {
    // TTF_Init counts its callers, so each font keeps the library alive until it is closed.
    if (TTF_Init() != 0)
        throw RenderError(std::string("TTF_Init failed: ") + TTF_GetError());
    font_ = TTF_OpenFont(file.c_str(), pointSize);
    // A throwing constructor never runs the destructor, so the TTF_Init above is undone here. The
    // message is copied first, before TTF_Quit can affect it.
    if (!font_) {
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw RenderError("cannot open font '" + file + "': " + error);
    }
}

Font::~Font() {
    // The font has to be closed before TTF_Quit, which may shut the library down.
    TTF_CloseFont(font_);
    TTF_Quit();
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(font_);
}

Vector2 Font::measure(std::string_view text) const {
    if (text.empty())
        return {0.0f, static_cast<float>(TTF_FontHeight(font_))};
    int w = 0;
    int h = 0;
    // A string_view need not end in a null character, hence the copy.
    TTF_SizeUTF8(font_, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

FontLibrary::FontLibrary(core::ResourceCache& cache, std::string baseDir) : cache_(cache) {
    cache_.registerLoader<Font>([baseDir = std::move(baseDir)](const std::string& key) -> std::shared_ptr<Font> {
        const auto at = key.rfind('@');
        if (at == std::string::npos)
            throw RenderError("malformed font key '" + key + "'");
        const int size = std::stoi(key.substr(at + 1));
        return std::make_shared<Font>(resolveAssetPath(baseDir, key.substr(0, at)), size, key);
    });
}

std::string FontLibrary::cacheKey(const std::string& path, int pointSize) {
    return path + '@' + std::to_string(pointSize);
}

std::shared_ptr<Font> FontLibrary::acquire(const std::string& path, int pointSize) {
    return cache_.acquire<Font>(cacheKey(path, pointSize));
}

bool FontLibrary::release(const std::string& path, int pointSize) {
    return cache_.release(cacheKey(path, pointSize));
}

int FontLibrary::refCount(const std::string& path, int pointSize) const {
    return cache_.refCount(cacheKey(path, pointSize));
}

} // namespace engine::render
