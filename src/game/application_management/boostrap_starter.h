#pragma once
// The start scene's installer: once that scene's container starts, it starts the application.
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"

namespace game {

class BoostrapStarter final : public engine::di::IInitializable {
public:
    /// Binds a new starter into the start scene's container as that container's initialisable.
    static void InstallBindings(engine::di::Container& startScene);

    explicit BoostrapStarter(engine::di::Container& container) : m_container(container) {}
    /// Resolves IApplicationCommandService and calls StartApplicationEntryPoint().
    void initialize() override;

private:
    engine::di::Container& m_container;
};

} // namespace game
