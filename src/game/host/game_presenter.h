#pragma once
// Draws the running game: the water and every element view through the game camera, the in-level interface on
// top. The desktop host draws into its window; headless runs draw into a software surface for screenshots.
#include "engine/core/resource_cache.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/host/game_host.h"
#include "game/render/sprite_catalog.h"
#include "game/render/world_renderer.h"

#include <filesystem>
#include <memory>

namespace game {

class GamePresenter {
public:
    /// `renderer` must outlive the presenter; art is read from `assetsDir`.
    GamePresenter(engine::render::Renderer& renderer, const std::filesystem::path& assetsDir);
    ~GamePresenter();
    GamePresenter(const GamePresenter&) = delete;
    GamePresenter& operator=(const GamePresenter&) = delete;

    /// Binds the interface's art into the project container; pass it as HostOptions::projectExtras.
    void installProjectBindings(engine::di::Container& project);
    /// Fonts and sprites for the popups; pass it as HostOptions::popupKit.
    PopupKit popupKit();
    /// One frame: world, world effects, in-level interface or main menu, popups; then presents it.
    void draw(GameHost& host);

    [[nodiscard]] engine::render::Renderer& renderer() { return m_renderer; }

private:
    engine::render::Renderer& m_renderer;
    engine::core::ResourceCache m_cache;
    std::unique_ptr<engine::render::TextureLibrary> m_textures;
    std::unique_ptr<engine::render::FontLibrary> m_fonts;
    std::unique_ptr<SpriteCatalog> m_catalog;
    std::unique_ptr<WorldRenderer> m_world;
};

} // namespace game
