#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: DisabledSlot added; has BoatSlot)
class DisableBoatSlotSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit DisableBoatSlotSystem(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
