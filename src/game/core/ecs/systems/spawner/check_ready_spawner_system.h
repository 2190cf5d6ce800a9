#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: Tick (of the element) added; has Spawner, not Dispose)
class CheckReadySpawnerSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckReadySpawnerSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
