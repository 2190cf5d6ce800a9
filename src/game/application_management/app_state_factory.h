#pragma once
// Builds application states through the project container.
#include "engine/di/container.h"
#include "game/application_management/i_app_state.h"

#include <memory>

namespace game {

class AppStateFactory {
public:
    /// `container` is the project container; it must outlive the factory.
    explicit AppStateFactory(engine::di::Container& container) : _container(container) {}

    /// A new TState with its constructor arguments (TState::Inject) resolved from the project container.
    template <class TState> std::shared_ptr<IAppState> CreateState() { return _container.instantiate<TState>(); }

private:
    engine::di::Container& _container;
};

} // namespace game
