#pragma once
// The interface's entry point for project services: the popups controller, the interface camera and conversions
// between viewport and world positions.
#include "engine/math/vector.h"

namespace game {

class CameraProvider;
class IPopupsController;

class IGuiManager {
public:
    virtual ~IGuiManager() = default;
    [[nodiscard]] virtual IPopupsController& Popups() = 0;
    /// The interface camera, or null.
    [[nodiscard]] virtual CameraProvider* UiCamera() const = 0;
    /// A viewport point (0..1 per axis, y up; depth in z) to the water-plane point under it.
    [[nodiscard]] virtual engine::Vector3 ViewportToWorld(engine::Vector3 position) const = 0;
    /// A world point to its viewport point (0..1 per axis, y up; z 0).
    [[nodiscard]] virtual engine::Vector3 WorldToViewport(engine::Vector3 position) const = 0;
};

} // namespace game
