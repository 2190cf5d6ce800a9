#pragma once
// Runs the gameplay systems of the game scene: every frame all execute systems, then all cleanup systems.
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/feature.h"
#include "game/core/ecs/motion_guard.h"

#include <memory>

namespace game {

class IGameEcsService {
public:
    virtual ~IGameEcsService() = default;
    /// Injects the system's services, then adds it to every group whose kind it implements.
    virtual void PutSystem(std::shared_ptr<engine::ecs::ISystem> system) = 0;
    /// Runs the initialize group once.
    virtual void StartECSSystems() = 0;
};

class GameECSService final : public IGameEcsService, public engine::di::IDisposable {
public:
    /// Subscribes UpdateSystems to `everyFrame` at once.
    GameECSService(engine::di::Container& container, std::shared_ptr<IEcsContextHandler> contextHandler,
                   const engine::rx::Observable<long long>& everyFrame);
    ~GameECSService() override;

    void PutSystem(std::shared_ptr<engine::ecs::ISystem> system) override;
    void StartECSSystems() override;

    /// One frame: the execute group, the repair of non-finite motion (MotionGuard), then the cleanup group.
    void UpdateSystems();
    void CleanUp();
    void TearDown();
    void DeactivateReactiveSystems();
    /// Scene end: cleanup once more, tear down, deactivate reactive systems, clear every context, stop updates.
    void dispose() override;

    [[nodiscard]] const Feature& initSystems() const { return _initSystems; }
    [[nodiscard]] const Feature& executeSystems() const { return _executeSystems; }
    [[nodiscard]] const Feature& cleanupSystems() const { return _cleanupSystems; }

private:
    engine::di::Container& _container;
    std::shared_ptr<IEcsContextHandler> _contextHandler;
    Feature _initSystems{"Init Systems"};
    Feature _executeSystems{"Execute Systems"};
    Feature _cleanupSystems{"Cleanup Systems"};
    MotionGuard _motionGuard;
    engine::rx::CompositeDisposable _disposables;
    bool _disposed = false;
};

} // namespace game
