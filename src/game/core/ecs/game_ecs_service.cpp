/*
 * Sorts registered systems into initialize, execute and cleanup groups and runs the last two
 * whenever the frame observable fires. Systems are put in first, then StartECSSystems runs the
 * initialize group, and dispose ends it all once.
 */
#include "game/core/ecs/game_ecs_service.h"

namespace game {

using engine::ecs::ICleanupSystem;
using engine::ecs::IExecuteSystem;
using engine::ecs::IInitializeSystem;

// The motion guard is built from the member `_contextHandler`, since the parameter has been moved
// from by then; the member must therefore stay declared before the guard.
GameECSService::GameECSService(engine::di::Container& container, std::shared_ptr<IEcsContextHandler> contextHandler,
                               const engine::rx::Observable<long long>& everyFrame)
    : _container(container), _contextHandler(std::move(contextHandler)),
      _motionGuard(*_contextHandler->Contexts().element) {
    _disposables.add(everyFrame.subscribe([this](const long long&) { UpdateSystems(); }));
}

GameECSService::~GameECSService() { _disposables.dispose(); }

void GameECSService::PutSystem(std::shared_ptr<engine::ecs::ISystem> system) {
    // Services are injected before the system joins a group, so no step can run without them.
    if (auto* constructable = dynamic_cast<IConstructable*>(system.get())) constructable->Construct(_container);
    // Each group only keeps the kinds it runs, so a system lands in every group whose step it has.
    if (dynamic_cast<IInitializeSystem*>(system.get())) _initSystems.add(system);
    if (dynamic_cast<IExecuteSystem*>(system.get())) _executeSystems.add(system);
    if (dynamic_cast<ICleanupSystem*>(system.get())) _cleanupSystems.add(system);
}

void GameECSService::StartECSSystems() { _initSystems.initialize(); }

void GameECSService::UpdateSystems() {
    _executeSystems.execute();
    // Repair sits between the groups so that cleanup systems meet finite motion values.
    _motionGuard.Repair();
    _cleanupSystems.cleanup();
}

void GameECSService::CleanUp() { _cleanupSystems.cleanup(); }

void GameECSService::TearDown() {
    _initSystems.tearDown();
    _executeSystems.tearDown();
    _cleanupSystems.tearDown();
}

void GameECSService::DeactivateReactiveSystems() {
    _initSystems.deactivateReactiveSystems();
    _executeSystems.deactivateReactiveSystems();
    _cleanupSystems.deactivateReactiveSystems();
}

void GameECSService::dispose() {
    if (_disposed) return;
    // Set before the work, so a nested call returns at once.
    _disposed = true;
    _cleanupSystems.cleanup();
    TearDown();
    DeactivateReactiveSystems();
    // Entities go last, while teardown and cleanup can still reach them and reactive systems are
    // already off.
    _contextHandler->ClearContext();
    _disposables.dispose();
}

} // namespace game
