#pragma once
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Every frame shows the view of everything just spawned (elements and boosters with SpawningInProgress and a
/// View) and clears the flag, so each becomes visible in the frame its view is attached.
class CompleteSpawnSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CompleteSpawnSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    engine::ecs::Group<ElementEntity>& _spawning;
    std::vector<ElementEntity*> _buffer; // clearing the flag takes entities out of the group
};

} // namespace game
