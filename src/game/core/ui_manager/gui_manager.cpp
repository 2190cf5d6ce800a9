/*
 * Joins the interface camera to the popups controller: start, end and per-frame calls are
 * forwarded to the controller, while the position conversions go through the camera. The
 * controller is guaranteed by the constructor, so it is used without checks; the camera may be
 * missing at two levels, as a null provider or a provider with a null camera, and both are checked
 * on each conversion.
 */
#include "game/core/ui_manager/gui_manager.h"

#include "engine/render/camera2d.h"
#include "game/core/ui_manager/camera_provider.h"
#include "game/core/ui_manager/popups_controller.h"

#include <stdexcept>

namespace game {

GuiManager::GuiManager(std::shared_ptr<CameraProvider> uiCamera, std::shared_ptr<PopupsController> popupsController)
    : _uiCamera(std::move(uiCamera)), _popupsController(std::move(popupsController)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_popupsController)
        throw std::invalid_argument("GuiManager needs a popups controller");
}

IPopupsController& GuiManager::Popups() {
    return *_popupsController;
}

engine::Vector3 GuiManager::ViewportToWorld(engine::Vector3 position) const {
    const engine::render::Camera2D* camera = _uiCamera ? _uiCamera->Camera() : nullptr;
    if (!camera)
        return position;
    // Viewport y grows upwards and screen y downwards, hence the flip. On a 1000 by 500 viewport
    // (0.25, 0.75) becomes pixel (250, 125). The incoming z plays no part.
    const engine::Vector2 screen{position.x * static_cast<float>(camera->viewportWidth()),
                                 (1.0f - position.y) * static_cast<float>(camera->viewportHeight())};
    return camera->screenToWorld(screen);
}

engine::Vector3 GuiManager::WorldToViewport(engine::Vector3 position) const {
    const engine::render::Camera2D* camera = _uiCamera ? _uiCamera->Camera() : nullptr;
    if (!camera)
        return position;
    const engine::Vector2 screen = camera->worldToScreen(position);
    // The inverse of the mapping above: pixel (250, 125) on 1000 by 500 gives (0.25, 0.75).
    return {screen.x / static_cast<float>(camera->viewportWidth()),
            1.0f - screen.y / static_cast<float>(camera->viewportHeight()), 0.0f};
}

void GuiManager::initialize() {
    // The controller receives a plain pointer, possibly null; the shared pointer held here keeps
    // the provider alive.
    _popupsController->Initialize(_uiCamera.get());
}

void GuiManager::dispose() {
    _popupsController->Deinitialize();
}

void GuiManager::Update() {
    _popupsController->Update();
}

void GuiManager::LateUpdate() {
    _popupsController->LateUpdate();
}

} // namespace game
