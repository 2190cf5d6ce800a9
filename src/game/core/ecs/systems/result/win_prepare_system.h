#pragma once
// A won level first plays its win effect; the win itself is carried out when the effect is over.
#include "engine/tasks/cancellation.h"
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace engine::tasks {
class Scheduler;
}

namespace game {

class IGameUIController;

/// Reactive on the level entity's WinCondition (added), for entities with LevelConfiguration: the interface (when
/// the scene has one) plays the win effect, and kWinEffectSeconds of game time later the entity gets WinPrepared.
/// Play goes on during the effect. Waits still running when the system goes away are dropped.
class WinPrepareSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    /// Length of the win effect.
    static constexpr double kWinEffectSeconds = 1.5;

    explicit WinPrepareSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    ~WinPrepareSystem() override;
    WinPrepareSystem(const WinPrepareSystem&) = delete;
    WinPrepareSystem& operator=(const WinPrepareSystem&) = delete;

    /// Needs the frame loop's engine::tasks::Scheduler; the interface is optional.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(GameEntity& entity) override { return entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<engine::tasks::Scheduler> _scheduler;
    engine::tasks::CancellationTokenSource _lifetime;
};

} // namespace game
