#pragma once
// The application's navigation: one instance per state type, entered with a payload, the current one published.
#include "engine/core/clock.h"
#include "engine/di/type_name.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/application_management/app_state_factory.h"
#include "game/application_management/i_app_state.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace spdlog {
class logger;
}

namespace game {

class ApplicationStateMachine {
public:
    /// `clock` gives the real time since start for the log lines; `logger` defaults to the process's logger.
    ApplicationStateMachine(std::shared_ptr<AppStateFactory> appStateFactory,
                            std::shared_ptr<const engine::core::Clock> clock,
                            std::shared_ptr<spdlog::logger> logger = {});

    /// Exits the current state, then enters TState (created on its first entry, kept for good) with `payload`
    /// and publishes it as current, also when it already was. Logs "START ENTER INTO ..." and "FINISH ENTER
    /// INTO ..." around the entry.
    template <class TState, class TPayload> void Enter(TPayload payload) {
        enter(typeid(TState), engine::di::typeName<TState>(),
              [factory = _appStateFactory] { return factory->template CreateState<TState>(); },
              std::any(std::move(payload)));
    }

    /// The current state: at once on subscribe (null before the first entry), then every entered state.
    [[nodiscard]] engine::rx::Observable<std::shared_ptr<IAppState>> OnCurrentStateChanged() const {
        return _currentState.asObservable();
    }
    [[nodiscard]] const std::shared_ptr<IAppState>& CurrentState() const { return _currentState.value(); }
    /// How many state types have been created so far.
    [[nodiscard]] std::size_t CreatedStates() const { return _states.size(); }

private:
    void enter(std::type_index type, const std::string& typeName, const std::function<std::shared_ptr<IAppState>()>& create,
               std::any payload);

    std::shared_ptr<AppStateFactory> _appStateFactory;
    std::shared_ptr<const engine::core::Clock> m_clock;
    std::shared_ptr<spdlog::logger> m_logger;
    std::map<std::type_index, std::shared_ptr<IAppState>> _states;
    engine::rx::ReactiveProperty<std::shared_ptr<IAppState>> _currentState;
};

} // namespace game
