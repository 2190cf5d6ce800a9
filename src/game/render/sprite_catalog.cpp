/*
 * Turns the loose picture names used by game code into sprites cut from shared textures. A name is
 * folded to one spelling, looked up in a fixed alias table and loaded through the texture library
 * on first use. Two caches stand behind Find: one by the name as asked, holding the final cropped
 * sprite, and one by path, holding the whole picture, so names that share a file share one
 * acquired texture. The destructor gives back what the path cache holds.
 */
#include "game/render/sprite_catalog.h"

#include "engine/core/resource_cache.h"
#include "engine/render/font.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace game {

namespace {

struct Alias {
    std::string_view name;
    std::string_view file;
    float top = 0.0f; ///< Rows of the picture that are kept, as fractions of its height.
    float bottom = 1.0f;
};

// Every name the views, templates, clips and the interface use, after lower-casing and dropping "_icon" and
// "booster_".
constexpr std::array<Alias, 27> kAliases{{
    {"cat", "cat.svg"},
    {"black_cat", "black_cat.svg"},
    {"cat_pirate", "black_cat.svg"},
    {"dog", "dog.svg"},
    {"hamster", "hamster.svg"},
    {"raccoon", "raccoon.svg"},
    {"pig", "piggy.svg"},
    {"piggy", "piggy.svg"},
    {"panda", "panda.svg"},
    {"parrot", "parrot.svg"},
    {"boat", "boat.svg", 12.0f / 36.0f, 25.0f / 36.0f}, // the canoe without the sea it floats on
    {"health", "health.svg"},
    {"heart", "heart.svg"},
    {"flash", "flash.svg"},
    {"magnet", "magnet.svg"},
    {"armor", "armor.svg"},
    {"time", "time.svg"},
    {"time_delation", "time.svg"},
    {"coin", "coin.svg"},
    {"star", "star.svg"},
    {"rule_done", "star.svg"},
    {"angry", "angry.svg"},
    {"explosion", "explosion.svg"},
    {"water", "water.svg"},
    {"pirate_flag", "pirate_flag.svg"},
    {"pirate", "pirate_flag.svg"},
    {"video", "video.svg"}, // an offer that plays a video first
}};

const Alias* aliasFor(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::string_view kIcon = "_icon";
    constexpr std::string_view kBooster = "booster_";
    // The suffix goes first, then the prefix, so "booster_time_icon" becomes "time". The strict
    // size checks keep a bare "_icon" or "booster_" from shrinking to an empty key.
    if (key.size() > kIcon.size() && key.ends_with(kIcon))
        key.resize(key.size() - kIcon.size());
    if (key.size() > kBooster.size() && key.starts_with(kBooster))
        key.erase(0, kBooster.size());
    for (const Alias& alias : kAliases)
        if (alias.name == key)
            return &alias;
    return nullptr;
}

} // namespace

SpriteCatalog::SpriteCatalog(engine::render::TextureLibrary& textures, std::string folder, int rasterSize)
    : m_textures(&textures), m_folder(std::move(folder)), m_rasterSize(rasterSize) {}

SpriteCatalog::~SpriteCatalog() {
    // The path cache has one entry per acquired texture, so each is released once, with the same
    // path and size it was acquired with; failed loads hold no texture and are skipped.
    for (const auto& [file, sprite] : m_byFile)
        if (sprite.texture)
            m_textures->release(file, m_rasterSize, 0);
}

std::string SpriteCatalog::FileFor(std::string_view name) {
    const Alias* alias = aliasFor(name);
    return alias ? std::string(alias->file) : std::string{};
}

// The returned reference stays valid while the catalog lives: entries are never erased, and an
// unordered_map does not move its elements when it grows.
const engine::render::Sprite& SpriteCatalog::Find(std::string_view name) {
    if (const auto it = m_byName.find(name); it != m_byName.end())
        return it->second;
    engine::render::Sprite sprite;
    if (const Alias* alias = aliasFor(name)) {
        const std::string file(alias->file);
        const std::string path = m_folder.empty() ? file : m_folder + "/" + file;
        if (const auto it = m_byFile.find(path); it != m_byFile.end()) {
            sprite = it->second;
        } else {
            try {
                sprite = m_textures->acquireSprite(path, m_rasterSize, 0);
            } catch (const std::exception& e) {
                spdlog::warn("[SpriteCatalog] Cannot load '{}': {}", path, e.what());
            }
            // A failed load is stored too, so another alias of the same file neither retries it
            // nor logs again.
            m_byFile.emplace(path, sprite);
        }
        if (sprite.texture && (alias->top > 0.0f || alias->bottom < 1.0f)) {
            // Only this name's copy is cropped; the path cache keeps the full picture. Edges are
            // cut to whole rows: at a height of 128 the boat starts at int(42.67) = 42 and ends
            // before int(88.89) = 88, a source 46 rows high.
            const float h = static_cast<float>(sprite.texture->height());
            const int top = static_cast<int>(alias->top * h);
            sprite.source = {0, top, sprite.texture->width(), static_cast<int>(alias->bottom * h) - top};
        }
    }
    return m_byName.emplace(std::string(name), std::move(sprite)).first->second;
}

UiResources SpriteCatalog::MakeUiResources(std::shared_ptr<engine::render::Font> font) {
    UiResources resources;
    resources.font = std::move(font);
    resources.sprites = [this](std::string_view name) { return Find(name); };
    return resources;
}

} // namespace game
