#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Game, P; trigger: WinPrepared added; has LevelConfiguration)
class WinSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit WinSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
