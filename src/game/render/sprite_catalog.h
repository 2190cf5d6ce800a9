#pragma once
// The game's sprite names (view sprites, pet clips, template keys, interface icons) mapped to the vendored
// images in assets/sprites, loaded once each and kept for the catalog's life.
#include "engine/render/texture.h"
#include "game/core/ui/ui_resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render {
class Font;
}

namespace game {

class SpriteCatalog {
public:
    /// Pixel width the SVGs are rasterised at (height keeps the aspect).
    static constexpr int kDefaultRasterSize = 128;

    /// Loads through `textures` from `folder` (relative to the library's base folder). The library must
    /// outlive the catalog.
    explicit SpriteCatalog(engine::render::TextureLibrary& textures, std::string folder = "sprites",
                           int rasterSize = kDefaultRasterSize);
    /// Releases every texture it took.
    ~SpriteCatalog();
    SpriteCatalog(const SpriteCatalog&) = delete;
    SpriteCatalog& operator=(const SpriteCatalog&) = delete;

    /// The sprite for `name`; an invalid sprite when the name has no image or the image cannot be decoded (the
    /// answer is remembered, so a miss costs a lookup only). Looking up a known name allocates nothing.
    const engine::render::Sprite& Find(std::string_view name);

    /// The image file a name is drawn with ("Cat", "cat_icon" -> "cat.svg"; "booster_time", "TIME_DELATION"
    /// -> "time.svg"), or empty when it has none. Case does not matter; "_icon" and "booster_" are ignored.
    [[nodiscard]] static std::string FileFor(std::string_view name);

    /// Interface resources drawing with this catalog and `font`. The catalog must outlive them.
    [[nodiscard]] UiResources MakeUiResources(std::shared_ptr<engine::render::Font> font);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    engine::render::TextureLibrary* m_textures;
    std::string m_folder;
    int m_rasterSize;
    std::unordered_map<std::string, engine::render::Sprite, KeyHash, std::equal_to<>> m_byName;
    std::unordered_map<std::string, engine::render::Sprite, KeyHash, std::equal_to<>> m_byFile;
};

} // namespace game
