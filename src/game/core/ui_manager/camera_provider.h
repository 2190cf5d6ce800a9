#pragma once
// The interface camera and the game's follow camera, handed to the popups controller and the element factory.

namespace engine::render {
class Camera2D;
}

namespace game {

class IFollowCamera;

/// Holds the two cameras the interface knows about; either may be missing (headless runs, tests).
class CameraProvider {
public:
    explicit CameraProvider(engine::render::Camera2D* camera = nullptr, IFollowCamera* gameCamera = nullptr)
        : _camera(camera), _gameCamera(gameCamera) {}

    /// The camera that renders the interface, or null.
    [[nodiscard]] engine::render::Camera2D* Camera() const { return _camera; }
    /// The game's follow camera, or null when no camera holder is set.
    [[nodiscard]] IFollowCamera* GameCamera() const { return _gameCamera; }

private:
    engine::render::Camera2D* _camera;
    IFollowCamera* _gameCamera;
};

} // namespace game
