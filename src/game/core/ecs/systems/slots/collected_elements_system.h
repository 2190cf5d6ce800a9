#pragma once
#include "game/core/ecs/system_base.h"
#include "game/components/enums.h"

namespace game {

/// Compares what the free boat carries with the current rule once it holds as many elements as the rule asks
/// for: a match marks the boat PositiveRule (and clears the published rule), a mismatch NegativeRule. Elements
/// beyond the rule's entries are ignored. Its cleanup step does nothing.
class CollectedElementsSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::ICleanupSystem {
public:
    explicit CollectedElementsSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;
    void cleanup() override {}

private:
    ElementContext* _context;
    engine::ecs::Group<GameEntity>* _level;
    engine::ecs::Group<ElementEntity>* _processingSlots;
    engine::ecs::Group<ElementEntity>* _freeBoat;
    std::vector<ElementType> _needed; // reused every frame
};

} // namespace game
