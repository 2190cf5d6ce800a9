#pragma once
// The floating joystick: its base appears where the finger goes down, its knob follows the drag, and every change
// of its input goes to the input service. Positions are canvas units (reference pixels), x right, y down; the
// input vector is x right, y up (y steers along world +Z, which is up on screen).
#include "engine/input/input_events.h"
#include "engine/math/vector.h"
#include "game/core/ui/activatable_node.h"

#include <memory>

namespace engine::ui {
class Image;
}

namespace game {

class InputService;

class DynamicJoystick final : public ActivatableNode {
public:
    static constexpr float kDefaultHandleRange = 50.0f;
    static constexpr float kDefaultDeadZone = 0.1f;
    static constexpr float kDefaultSensitivity = 2.0f;
    /// Base and knob size in canvas units; with the defaults the knob reaches the base's rim at full deflection.
    static constexpr engine::Vector2 kDefaultBaseSize{200.0f, 200.0f};
    static constexpr engine::Vector2 kKnobSize{90.0f, 90.0f};

    /// The joystick spans its parent (the touch area). `origin` is where the base rests, as an offset from the
    /// parent's bottom centre. It starts inactive (hidden), as the touch area wants it.
    explicit DynamicJoystick(engine::Vector2 origin = {0.0f, -260.0f}, engine::Vector2 baseSize = kDefaultBaseSize);

    /// Injection: where the input goes. Without a service the joystick moves but sends nothing.
    void Construct(std::shared_ptr<InputService> inputService) { _inputService = std::move(inputService); }

    /// Pointer events passed on by the touch area.
    void OnPointerDown(const engine::input::PointerEvent& eventData);
    void OnPointerUp(const engine::input::PointerEvent& eventData);
    void OnDrag(const engine::input::PointerEvent& eventData);

    /// Takes the touch: moves the base under `touchPosition` (screen pixels) and centres the knob. Sends nothing.
    void ActivateJoystick(engine::Vector2 touchPosition);
    /// Lets go: input zero, knob centred, base back at its origin, and the zero input is sent.
    void DeactivateJoystick();
    /// Sends the current input to the input service, when there is one.
    void UpdateInput();

    /// Whether a touch drives the joystick.
    [[nodiscard]] bool IsActive() const { return m_isActive; }
    [[nodiscard]] engine::Vector2 InputVector() const { return _inputVector; }
    /// The base's anchored position: offset of its centre from the parent's bottom centre.
    [[nodiscard]] engine::Vector2 BackgroundPosition() const { return m_backgroundPosition; }
    [[nodiscard]] engine::Vector2 OriginPosition() const { return _originPosition; }
    /// The knob's anchored position: offset of its centre from the base's centre.
    [[nodiscard]] engine::Vector2 HandlePosition() const { return m_handlePosition; }
    [[nodiscard]] engine::ui::Image& Background() const { return *_background; }
    [[nodiscard]] engine::ui::Image& Handle() const { return *_handle; }

    [[nodiscard]] float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range; }
    [[nodiscard]] float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone; }
    [[nodiscard]] float Sensitivity() const { return m_sensitivity; }
    void SetSensitivity(float sensitivity) { m_sensitivity = sensitivity; }

    /// The input for a drag `local` screen pixels from the base's centre (y down), with `radiusPixels` the base's
    /// half size on screen: clamped to length 1, dead zone removed, then scaled by the sensitivity.
    [[nodiscard]] static engine::Vector2 InputFromDrag(engine::Vector2 local, engine::Vector2 radiusPixels,
                                                       float deadZone, float sensitivity);

protected:
    void OnEnable() override { DeactivateJoystick(); }
    void OnDisable() override { DeactivateJoystick(); }

private:
    [[nodiscard]] float canvasScale() const;
    /// Screen point of the base's anchor (the parent's bottom centre), after a fresh layout pass.
    [[nodiscard]] engine::Vector2 anchorPoint();
    void placeBackground(engine::Vector2 anchored);
    void placeHandle(engine::Vector2 anchored);

    engine::ui::Image* _background;
    engine::ui::Image* _handle;
    float _handleRange = kDefaultHandleRange;
    std::shared_ptr<InputService> _inputService;
    bool m_isActive = false;
    engine::Vector2 _inputVector{};
    engine::Vector2 _originPosition;
    engine::Vector2 m_baseSize;
    engine::Vector2 m_backgroundPosition;
    engine::Vector2 m_handlePosition{};
    float m_deadZone = kDefaultDeadZone;
    float m_sensitivity = kDefaultSensitivity;
};

} // namespace game
