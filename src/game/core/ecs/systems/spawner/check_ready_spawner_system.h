#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Caps a spawner's wait: once its tick count reaches 600 it stops counting (Tick removed) and is ready, whatever
/// its NeededTicks. Runs for spawners whose Tick was just added or replaced.
class CheckReadySpawnerSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    /// The longest a spawner ever waits, in ticks.
    static constexpr std::int64_t kMaxWaitTicks = 600;

    explicit CheckReadySpawnerSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override;
    void executeCollected(std::vector<ElementEntity*>& entities) override;
};

} // namespace game
