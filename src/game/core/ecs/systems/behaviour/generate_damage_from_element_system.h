#pragma once
// Every frame: turns attack requests into damage of the sender's strength.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// For each behaviour entity with MakeAttack and no Damage yet: adds TakeDamageWorldPosition (the sender's
/// position) and Damage (the sender's attack strength, 0 when it has none). A request whose sender is gone can
/// never be carried out and is destroyed.
class GenerateDamageFromElementSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit GenerateDamageFromElementSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _attacks;
    std::vector<GameEntity*> _buffer;
};

} // namespace game
