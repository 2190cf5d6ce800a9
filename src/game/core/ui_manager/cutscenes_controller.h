#pragma once
// CutscenesController: the holder of full-screen cutscenes beside the popups: the root they are created under, the
// sorting layer of their canvas, its own canvas and the interface camera.
#include "game/core/ui_manager/popup_canvas.h"

#include <optional>
#include <string>
#include <utility>

namespace engine::ui {
class UiNode;
}

namespace game {

class CameraProvider;

class CutscenesController {
public:
    /// `object` is the controller's own node, `rootTransform` the parent of its cutscenes; both must outlive it.
    CutscenesController(engine::ui::UiNode& object, engine::ui::UiNode& rootTransform,
                        std::string defaultSortingLayerName)
        : _object(object), _rootTransform(rootTransform), _defaultSortingLayerName(std::move(defaultSortingLayerName)) {
    }
    virtual ~CutscenesController() = default;
    CutscenesController(const CutscenesController&) = delete;
    CutscenesController& operator=(const CutscenesController&) = delete;

    /// Learns the interface camera.
    virtual void Initialize(CameraProvider* uiCamera) { _uiCamera = uiCamera; }
    /// Forgets the interface camera.
    virtual void Deinitialize() { _uiCamera = nullptr; }

    /// The canvas of its own node, made on the first read and kept.
    [[nodiscard]] PopupCanvas& RootCanvas() {
        if (!_rootCanvas)
            _rootCanvas.emplace(_object);
        return *_rootCanvas;
    }
    [[nodiscard]] CameraProvider* UiCamera() const { return _uiCamera; }
    [[nodiscard]] engine::ui::UiNode& RootTransform() const { return _rootTransform; }
    [[nodiscard]] const std::string& DefaultSortingLayerName() const { return _defaultSortingLayerName; }

private:
    engine::ui::UiNode& _object;
    engine::ui::UiNode& _rootTransform;
    std::string _defaultSortingLayerName;
    std::optional<PopupCanvas> _rootCanvas;
    CameraProvider* _uiCamera = nullptr;
};

} // namespace game
