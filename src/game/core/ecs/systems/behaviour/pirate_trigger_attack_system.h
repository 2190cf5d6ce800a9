#pragma once
// Every frame: an attack made by a pirate element also tells its pirate behaviour to act.
#include "game/core/ecs/system_base.h"

namespace game {

/// For each behaviour entity with MakeAttack and no Damage yet: when its sender is linked (SpecialIndex) to a
/// behaviour element with Pirate, that element gets MakeAttack. Runs before the damage is generated, so one
/// pirate attack both hurts the boat and starts the pirate action.
class PirateTriggerAttackSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PirateTriggerAttackSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _attacks;
};

} // namespace game
