/*
 * Turns touches in screen pixels into a steering vector and moves the base and knob images to
 * match. A press only places the base; drags recompute the vector from the finger's distance to
 * the base's centre, and letting go zeroes it, both passing the result to the input service.
 * Layout positions are in canvas units, so the canvas scale converts between them and pointer
 * positions.
 */
#include "game/ui/dynamic_joystick.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/ui/input_service.h"

namespace game {

namespace {

constexpr engine::Color kBaseColor{255, 255, 255, 70};
constexpr engine::Color kKnobColor{255, 255, 255, 170};

} // namespace

DynamicJoystick::DynamicJoystick(engine::Vector2 origin, engine::Vector2 baseSize)
    : ActivatableNode("DynamicJoystick", false), _originPosition(origin), m_baseSize(baseSize),
      m_backgroundPosition(origin) {
    setLayout(engine::ui::Layout::stretch());
    _background = &emplaceChild<engine::ui::Image>("Background", kBaseColor);
    _background->setCornerRadius(baseSize.x * 0.5f);
    _handle = &_background->emplaceChild<engine::ui::Image>("Handle", kKnobColor);
    _handle->setCornerRadius(kKnobSize.x * 0.5f);
    placeBackground(origin);
    placeHandle({});
}

float DynamicJoystick::canvasScale() const {
    return canvas() ? canvas()->scaleFactor() : 1.0f;
}

engine::Vector2 DynamicJoystick::anchorPoint() {
    if (canvas())
        canvas()->updateLayout();
    return {rect().x + rect().w * 0.5f, rect().bottom()};
}

void DynamicJoystick::placeBackground(engine::Vector2 anchored) {
    m_backgroundPosition = anchored;
    engine::ui::Layout layout;
    // Both anchors sit at the bottom centre and y grows downwards, so a negative y offset lifts
    // the base: the default origin rests 260 units above the parent's lower edge.
    layout.anchorMin = layout.anchorMax = {0.5f, 1.0f};
    layout.pivot = {0.5f, 0.5f};
    layout.offset = anchored;
    layout.size = m_baseSize;
    _background->setLayout(layout);
}

void DynamicJoystick::placeHandle(engine::Vector2 anchored) {
    m_handlePosition = anchored;
    _handle->setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, anchored, kKnobSize));
}

void DynamicJoystick::OnPointerDown(const engine::input::PointerEvent& eventData) {
    ActivateJoystick(eventData.position);
}

void DynamicJoystick::OnPointerUp(const engine::input::PointerEvent& /*eventData*/) {
    DeactivateJoystick();
}

void DynamicJoystick::ActivateJoystick(engine::Vector2 touchPosition) {
    m_isActive = true;
    const float scale = canvasScale();
    // Pixels become canvas units here: at scale 2, a touch 100 px right of and 400 px above the
    // anchor gives {50, -200}.
    placeBackground((touchPosition - anchorPoint()) / scale);
    placeHandle({});
}

engine::Vector2 DynamicJoystick::InputFromDrag(engine::Vector2 local, engine::Vector2 radiusPixels, float deadZone,
                                               float sensitivity) {
    if (radiusPixels.x <= 0.0f || radiusPixels.y <= 0.0f)
        return {};
    // Screen y grows downwards; the input's y steers towards +Z, up on screen.
    engine::Vector2 input{local.x / radiusPixels.x, -local.y / radiusPixels.y};
    if (input.magnitude() > 1.0f)
        input = input.normalized();
    const float m = input.magnitude();
    if (m < deadZone)
        return {};
    // Rescaling lets the strength grow from zero at the dead zone's edge instead of jumping. With
    // dead zone 0.1, a magnitude of 0.55 gives 0.45 / 0.9 = 0.5. A dead zone of exactly 1 would
    // divide by zero, hence the other branch.
    const float strength = deadZone < 1.0f ? (m - deadZone) / (1.0f - deadZone) : 0.0f;
    return input.normalized() * (strength * sensitivity);
}

void DynamicJoystick::OnDrag(const engine::input::PointerEvent& eventData) {
    if (!m_isActive)
        return;
    const float scale = canvasScale();
    const engine::Vector2 centre = anchorPoint() + m_backgroundPosition * scale;
    const engine::Vector2 radius = m_baseSize * (0.5f * scale);
    _inputVector = InputFromDrag(eventData.position - centre, radius, m_deadZone, m_sensitivity);
    // The y flips back to screen direction. The vector already includes the sensitivity, so by
    // default full deflection moves the knob 2 * 50 = 100 units.
    placeHandle(engine::Vector2{_inputVector.x, -_inputVector.y} * _handleRange);
    UpdateInput();
}

void DynamicJoystick::DeactivateJoystick() {
    // Also runs from OnEnable and OnDisable, so switching the node on or off clears the state and
    // sends a zero too.
    m_isActive = false;
    _inputVector = {};
    placeHandle({});
    placeBackground(_originPosition);
    UpdateInput();
}

void DynamicJoystick::UpdateInput() {
    if (_inputService)
        _inputService->HandleInput(_inputVector);
}

} // namespace game
