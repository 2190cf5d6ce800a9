#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Outside the last rule, every frame: a collector that is not reloading accepts elements exactly while at least
/// one enabled slot is free.
class CheckCollectorSlotsStateInDefaultSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckCollectorSlotsStateInDefaultSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    engine::ecs::Group<GameEntity>* _lastRule;
    engine::ecs::Group<ElementEntity>* _collectors;
    engine::ecs::Group<ElementEntity>* _freeSlots;
};

} // namespace game
