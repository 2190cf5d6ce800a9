/*
 * Passes application pause changes on to the PauseService, naming itself as the trigger both times
 * so that the resume matches its own pause.
 */
#include "game/core/game/application_pause_trigger.h"

namespace game {

ApplicationPauseTrigger::ApplicationPauseTrigger(const engine::core::Application& application,
                                                 std::shared_ptr<PauseService> pauseService)
    : m_application(application), m_pauseService(std::move(pauseService)) {}

void ApplicationPauseTrigger::initialize() {
    // The callback captures this, so the subscription has to be disposed of before the object goes
    // away.
    m_subscriptions.add(m_application.onPause().subscribe([this](const bool& paused) { apply(paused); }));
    if (m_application.isPaused())
        apply(true);
}

void ApplicationPauseTrigger::dispose() {
    m_subscriptions.dispose();
}

void ApplicationPauseTrigger::apply(bool paused) {
    if (paused)
        m_pauseService->PauseGame(this);
    else
        m_pauseService->ResumeGame(this);
}

} // namespace game
