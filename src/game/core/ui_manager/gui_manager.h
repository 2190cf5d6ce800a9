#pragma once
// GuiManager: holds the popups controller and the interface camera for the whole run; the project container
// initialises it at start (the controller learns the camera) and disposes it at the end.
#include "engine/di/lifecycle.h"
#include "game/core/ui_manager/i_gui_manager.h"

#include <memory>

namespace game {

class PopupsController;

class GuiManager final : public IGuiManager, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    /// `popupsController` must not be null; `uiCamera` may be.
    GuiManager(std::shared_ptr<CameraProvider> uiCamera, std::shared_ptr<PopupsController> popupsController);

    [[nodiscard]] IPopupsController& Popups() override;
    /// The concrete controller (its per-frame steps).
    [[nodiscard]] PopupsController& PopupsControllerInstance() { return *_popupsController; }
    [[nodiscard]] CameraProvider* UiCamera() const override { return _uiCamera.get(); }
    /// Without a camera the position comes back unchanged.
    [[nodiscard]] engine::Vector3 ViewportToWorld(engine::Vector3 position) const override;
    [[nodiscard]] engine::Vector3 WorldToViewport(engine::Vector3 position) const override;

    /// The container's start hook: the controller learns the interface camera.
    void initialize() override;
    /// The container's end hook: the controller forgets the camera.
    void dispose() override;

    /// Per frame, after the scheduler's tick: the popups' own steps, then the end-of-frame clean-up.
    void Update();
    void LateUpdate();

private:
    std::shared_ptr<CameraProvider> _uiCamera;
    std::shared_ptr<PopupsController> _popupsController;
};

} // namespace game
