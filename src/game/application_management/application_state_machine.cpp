/*
 * Switches the application between states, building each state type once and reusing that instance
 * afterwards. A switch has a fixed order: exit the old state, find or create the new one, enter
 * it, publish it.
 */
#include "game/application_management/application_state_machine.h"

#include "game/prefs/number_text.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace game {

ApplicationStateMachine::ApplicationStateMachine(std::shared_ptr<AppStateFactory> appStateFactory,
                                                 std::shared_ptr<const engine::core::Clock> clock,
                                                 std::shared_ptr<spdlog::logger> logger)
    : _appStateFactory(std::move(appStateFactory)), m_clock(std::move(clock)),
      m_logger(logger ? std::move(logger) : spdlog::default_logger()) {
    if (!_appStateFactory || !m_clock)
        throw std::invalid_argument("ApplicationStateMachine needs a state factory and a clock");
}

void ApplicationStateMachine::enter(std::type_index type, const std::string& typeName,
                                    const std::function<std::shared_ptr<IAppState>()>& create, std::any payload) {
    // Null before the first entry, so there is nothing to exit then. Entering the current type
    // again exits and re-enters the same instance.
    if (const auto& current = _currentState.value())
        current->Exit();
    auto it = _states.find(type);
    // The factory runs only for a type not yet in the map, so a state's fields carry over between
    // entries.
    if (it == _states.end())
        it = _states.emplace(type, create()).first;
    const std::shared_ptr<IAppState> state = it->second;
    const auto sinceStart = [this] { return number_text::FormatFloat(static_cast<float>(m_clock->realtimeSinceStartup())); };
    m_logger->warn("START ENTER INTO {}  TIME FROM STARTUP {}", typeName, sinceStart());
    state->Enter(std::move(payload));
    m_logger->warn("FINISH ENTER INTO {}  TIME FROM STARTUP {}", typeName, sinceStart());
    // Published after Enter returns, so during the entry CurrentState() is still the previous
    // state. The notification is forced because a re-entry sets the same pointer again.
    _currentState.setValueAndForceNotify(state);
}

} // namespace game
