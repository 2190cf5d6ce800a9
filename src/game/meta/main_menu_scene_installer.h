#pragma once
// Fills the main-menu scene's container and, once it starts, enters the main menu's state.
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"

#include <memory>

namespace game {

class ApplicationStateMachine;

class MainMenuSceneInstaller final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    /// Binds the scene's popup service (and points the project's handle at it), the health restorer, the
    /// navigation service and the installer itself, in that order.
    static void InstallBindings(engine::di::Container& scene);

    explicit MainMenuSceneInstaller(engine::di::Container& scene) : m_scene(scene) {}
    void Construct(std::shared_ptr<ApplicationStateMachine> applicationStateMachine);

    /// Enters MainMenuState once, on the first current state the state machine reports.
    void initialize() override;
    void dispose() override;

private:
    engine::di::Container& m_scene;
    std::shared_ptr<ApplicationStateMachine> _applicationStateMachine;
    bool _isInitialized = false;
    engine::rx::ScopedDisposable _subscribeOnce;
};

} // namespace game
