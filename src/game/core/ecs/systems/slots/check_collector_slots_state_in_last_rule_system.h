#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// During the level's last rule, every frame: a collector that is not reloading accepts elements while anything
/// still floats; once the water is empty it stops, and its free enabled slots complete as they are, so the last
/// rule finishes with what the boat holds.
class CheckCollectorSlotsStateInLastRuleSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckCollectorSlotsStateInLastRuleSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    engine::ecs::Group<GameEntity>* _lastRule;
    engine::ecs::Group<ElementEntity>* _collectors;
    engine::ecs::Group<ElementEntity>* _inWater;
    engine::ecs::Group<ElementEntity>* _freeSlots;
    std::vector<ElementEntity*> _buffer; // free slots leave their group while being completed
};

} // namespace game
