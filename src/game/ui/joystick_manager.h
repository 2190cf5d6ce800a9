#pragma once
// The touch area under the whole play field: a finger going down anywhere on it (and not on a button above it)
// brings up the joystick there, its drags steer, its release puts the joystick away.
#include "engine/input/input_events.h"
#include "engine/ui/ui_node.h"

#include <memory>
#include <optional>

namespace game {

class DynamicJoystick;

class JoystickManager final : public engine::ui::UiNode {
public:
    /// Spans its parent and keeps `dynamicJoystick` (may be null: then touches do nothing) as its child.
    explicit JoystickManager(std::unique_ptr<DynamicJoystick> dynamicJoystick);

    /// The first finger down takes the joystick: its object is activated (which sends one zero input), then it
    /// gets the press. Fingers going down while one holds it are ignored, and so are their drags and releases.
    void OnPointerDown(const engine::input::PointerEvent& eventData);
    void OnDrag(const engine::input::PointerEvent& eventData);
    /// The holding finger's release: the joystick lets go (one zero input) and its object is deactivated
    /// (another zero input).
    void OnPointerUp(const engine::input::PointerEvent& eventData);
    /// Puts the joystick away, when one is active (its deactivation sends one zero input).
    void DeactivateJoystick();

    /// The joystick while a finger holds it, else null.
    [[nodiscard]] DynamicJoystick* ActiveJoystick() const { return activeJoystick; }
    [[nodiscard]] DynamicJoystick* Joystick() const { return dynamicJoystick; }

protected:
    void onPointerDown(const engine::input::PointerEvent& event) override { OnPointerDown(event); }
    void onPointerDrag(const engine::input::PointerEvent& event) override { OnDrag(event); }
    void onPointerUp(const engine::input::PointerEvent& event) override { OnPointerUp(event); }

private:
    [[nodiscard]] bool isHolder(const engine::input::PointerEvent& eventData) const {
        return m_pointer && *m_pointer == eventData.id;
    }

    DynamicJoystick* dynamicJoystick;
    DynamicJoystick* activeJoystick = nullptr;
    std::optional<engine::input::PointerId> m_pointer;
};

} // namespace game
