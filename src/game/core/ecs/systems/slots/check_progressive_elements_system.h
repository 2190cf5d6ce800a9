#pragma once
#include "game/components/enums.h"
#include "game/core/ecs/system_base.h"

namespace game {

/// Early mismatch check, every frame: as soon as a seated element is not asked for by the active rule (or is
/// one too many of its type), the free boat gets ForceAttack and NegativeRule without waiting for more slots.
class CheckProgressiveElementsSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckProgressiveElementsSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    void execute() override;

private:
    ElementContext* _context;
    engine::ecs::Group<ElementEntity>* _freeBoat;
    engine::ecs::Group<GameEntity>* _activeRules;
    engine::ecs::Group<ElementEntity>* _processingSlots;
    std::vector<ElementType> _remaining; // reused every frame
};

} // namespace game
