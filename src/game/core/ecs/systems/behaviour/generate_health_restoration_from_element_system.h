#pragma once
// Every frame: turns health-restoring requests into restoration of the sender's amount.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// For each behaviour entity with MakeRestoreHealth and no RestoreHealth yet: adds RestoreHealth = the sender's
/// RestoreHealth (0 when it has none). A request whose sender is gone can never be carried out and is destroyed.
class GenerateHealthRestorationFromElementSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit GenerateHealthRestorationFromElementSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _requests;
    std::vector<GameEntity*> _buffer;
};

} // namespace game
