/*
 * Draws each frame back to front through one renderer, and supplies the art that the project
 * container and the popups draw with. Both asset libraries share one cache, and the sprite catalog
 * built on the textures feeds the world renderer, the interface's resources and the popups' sprite
 * lookup. Each draw passes the current output size on before anything is painted with it, so a
 * resized window takes effect in that same frame.
 */
#include "game/host/game_presenter.h"

#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/ui_resources.h"
#include "game/host/popup_layer.h"
#include "game/meta/main_menu_ui.h"

namespace game {

// Members are built in the order the header declares them: the cache before both libraries, the
// textures before the catalog, the catalog before the world renderer.
GamePresenter::GamePresenter(engine::render::Renderer& renderer, const std::filesystem::path& assetsDir)
    : m_renderer(renderer),
      m_textures(std::make_unique<engine::render::TextureLibrary>(renderer, m_cache, assetsDir.string())),
      m_fonts(std::make_unique<engine::render::FontLibrary>(m_cache, assetsDir.string())),
      m_catalog(std::make_unique<SpriteCatalog>(*m_textures, "sprites")),
      m_world(std::make_unique<WorldRenderer>(m_catalog.get())) {}

GamePresenter::~GamePresenter() = default;

void GamePresenter::installProjectBindings(engine::di::Container& project) {
    auto resources =
        std::make_shared<UiResources>(m_catalog->MakeUiResources(m_fonts->acquire("fonts/DejaVuSans-Bold.ttf", 32)));
    project.bind<UiResources>().fromInstance(std::move(resources));
}

PopupKit GamePresenter::popupKit() {
    PopupKit kit;
    kit.font = m_fonts->acquire("fonts/DejaVuSans.ttf", 28);
    kit.titleFont = m_fonts->acquire("fonts/DejaVuSans-Bold.ttf", 40);
    // The lookup holds a plain pointer to the catalog, so the presenter must outlive every kit
    // that still looks up sprites.
    kit.sprites = [catalog = m_catalog.get()](std::string_view name) { return catalog->Find(name); };
    return kit;
}

void GamePresenter::draw(GameHost& host) {
    const auto output = m_renderer.outputRect();
    CameraHolderController& camera = host.camera();
    GameUIController* ui = host.gameUI();
    // The water takes the screen below the interface's top panels.
    if (ui) ui->SetScreenSize(output.w, output.h);
    camera.SetViewport(ui ? ui->WaterViewport() : engine::render::Rect{0.0f, 0.0f, static_cast<float>(output.w),
                                                                         static_cast<float>(output.h)});
    m_renderer.clear({20, 70, 120, 255});
    // The clip keeps world, effects and gizmos inside the water's area; it is lifted before the
    // interface, which spans the whole output.
    m_renderer.setClip(camera.GameCamera().viewportRect());
    m_world->Draw(m_renderer, camera.GameCamera(), host.worldRoot(), host.loop().time());
    if (ui) ui->DrawWorldEffects(m_renderer, camera.GameCamera());
    host.gizmos().Draw(m_renderer, camera.GameCamera());
    m_renderer.clearClip();
    if (ui) {
        ui->Draw(m_renderer);
    }
    if (MainMenuUI* menu = host.mainMenu()) {
        menu->SetScreenSize(output.w, output.h);
        menu->Draw(m_renderer);
    }
    host.popupLayer().setScreenSize(output.w, output.h);
    if (ui) host.popupLayer().placePauseButton(ui->PauseButtonOffset());
    host.popupLayer().draw(m_renderer);
    m_renderer.present();
}

} // namespace game
