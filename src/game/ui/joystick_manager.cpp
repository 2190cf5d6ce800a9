/*
 * Lends one joystick to one pointer at a time. A press claims it and records the pointer's id, and
 * a release or DeactivateJoystick frees it; activeJoystick and m_pointer are set and cleared
 * together.
 */
#include "game/ui/joystick_manager.h"

#include "game/ui/dynamic_joystick.h"

namespace game {

JoystickManager::JoystickManager(std::unique_ptr<DynamicJoystick> joystick)
    : UiNode("JoystickManager"), dynamicJoystick(joystick.get()) {
    setLayout(engine::ui::Layout::stretch());
    setBlocksPointer(true);
    // The child list takes ownership, while dynamicJoystick keeps the plain pointer taken before
    // the move.
    if (joystick)
        addChild(std::move(joystick));
}

void JoystickManager::OnPointerDown(const engine::input::PointerEvent& eventData) {
    if (activeJoystick || !dynamicJoystick)
        return;
    activeJoystick = dynamicJoystick;
    m_pointer = eventData.id;
    // Activation must precede the press: OnEnable resets the joystick, which would undo the press
    // and make it ignore the drags.
    activeJoystick->SetActive(true);
    activeJoystick->OnPointerDown(eventData);
}

void JoystickManager::OnDrag(const engine::input::PointerEvent& eventData) {
    if (activeJoystick && isHolder(eventData))
        activeJoystick->OnDrag(eventData);
}

void JoystickManager::OnPointerUp(const engine::input::PointerEvent& eventData) {
    if (!activeJoystick || !isHolder(eventData))
        return;
    activeJoystick->DeactivateJoystick();
    activeJoystick->SetActive(false);
    activeJoystick = nullptr;
    m_pointer.reset();
}

void JoystickManager::DeactivateJoystick() {
    if (!activeJoystick)
        return;
    activeJoystick->SetActive(false);
    activeJoystick = nullptr;
    m_pointer.reset();
}

} // namespace game
