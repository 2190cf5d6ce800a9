#pragma once
// Once per unpaused tick: the receivers of damage lose health; every frame the damage entities are removed.
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace game {

class IGameUIController;

/// Reactive on the level entity's Tick (only while it is not paused and has a level). Each behaviour entity
/// with Damage a lowers its receiver's Health to max(Health − a, 0), unless the receiver has no Health or is
/// invulnerable; where the hit happened is shown by the interface when it is there. Cleanup (every frame, paused
/// or not) destroys every damage entity, so damage made in a frame without a tick is dropped.
class TakeDamageSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                               public engine::ecs::ICleanupSystem,
                               public IConstructable {
public:
    explicit TakeDamageSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Takes the game interface when the scene has one.
    void Construct(engine::di::Container& container) override;
    void cleanup() override;

protected:
    bool filter(GameEntity& entity) override { return !entity.isPause() && entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _damages;
    std::shared_ptr<IGameUIController> _ui;
};

} // namespace game
