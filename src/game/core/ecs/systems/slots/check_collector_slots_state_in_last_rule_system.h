#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// During the level's last rule, every frame: a collector that is not reloading accepts elements while anything
/// still floats or is still to be spawned; once the water is empty for good it stops, and its free enabled slots
/// complete as they are, so the last rule finishes with what the boat holds. The last rule counts the animals still
/// to be spawned, so a water that is empty only until the next spawn can still fill it.
class CheckCollectorSlotsStateInLastRuleSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckCollectorSlotsStateInLastRuleSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    engine::ecs::Group<GameEntity>* _lastRule;
    engine::ecs::Group<ElementEntity>* _collectors;
    engine::ecs::Group<ElementEntity>* _inWater;
    engine::ecs::Group<GameEntity>* _pendingSpawns;
    engine::ecs::Group<ElementEntity>* _freeSlots;
    std::vector<ElementEntity*> _buffer; // free slots leave their group while being completed
};

} // namespace game
