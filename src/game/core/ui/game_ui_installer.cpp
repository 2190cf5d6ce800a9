/*
 * Splits the interface's bindings over two container lifetimes. The input service and the camera
 * go into the project container and so can serve one scene after another, while the interface
 * controller is bound in the scene container and made by a factory that also injects it.
 */
#include "game/core/ui/game_ui_installer.h"

#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/ui_resources.h"
#include "game/ui/input_service.h"

#include <memory>

namespace game {

void GameUiInstaller::InstallProjectBindings(engine::di::Container& project, int viewportWidth, int viewportHeight) {
    project.bind<InputService>()
        .fromFactory([](engine::di::Container& c) {
            return std::make_shared<InputService>(c.resolve<LazyResolve<IEcsContextHandler>>());
        })
        .asSingle();
    project.bind<CameraHolderController>().to<IFollowCamera>().fromInstance(
        std::make_shared<CameraHolderController>(viewportWidth, viewportHeight));
}

void GameUiInstaller::InstallSceneBindings(engine::di::Container& scene) {
    scene.bind<GameUIController>()
        .to<IGameUIController>()
        .fromFactory([](engine::di::Container& c) {
            // Without bound resources, a default UiResources takes their place; Construct then
            // injects from the container before anyone receives the controller.
            const auto resources = c.tryResolve<UiResources>();
            auto ui = std::make_shared<GameUIController>(resources ? *resources : UiResources{});
            ui->Construct(c);
            return ui;
        })
        .asSingle();
}

} // namespace game
