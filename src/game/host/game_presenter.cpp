#include "game/host/game_presenter.h"

#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/ui_resources.h"

namespace game {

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

void GamePresenter::draw(GameHost& host) {
    const auto output = m_renderer.outputRect();
    CameraHolderController& camera = host.camera();
    camera.SetViewport(output.w, output.h);
    m_renderer.clear({20, 70, 120, 255});
    m_world->Draw(m_renderer, camera.GameCamera(), host.worldRoot(), host.loop().time());
    if (GameUIController* ui = host.gameUI()) {
        ui->SetScreenSize(output.w, output.h);
        ui->DrawWorldEffects(m_renderer, camera.GameCamera());
        ui->Draw(m_renderer);
    }
    m_renderer.present();
}

} // namespace game
