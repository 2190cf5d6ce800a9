#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Not built yet: registered in its place in the system list and does nothing.
/// (reactive on Element; trigger: SlotIsCompleted added; has BoatSlot)
class CheckIsBoatSlotsCompleted final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckIsBoatSlotsCompleted(LazyResolve<IEcsContextHandler>&) {}
    void execute() override {}
};

} // namespace game
