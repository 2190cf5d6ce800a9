#pragma once
// Every frame: receivers of a health restoration regain health; the restoration entities are then removed.
#include "game/core/ecs/system_base.h"

namespace game {

/// For each behaviour entity with RestoreHealth a whose receiver has Health: Health becomes Health + a. No upper
/// limit is applied here (the boat may go above its maximum). Cleanup destroys every restoration entity.
class TakeHealthRestorationSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit TakeHealthRestorationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;
    void cleanup() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<GameEntity>& _restorations;
};

} // namespace game
