#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// A failed rule: the boat starts fighting, every carried element turns angry, and one second later (when the
/// element's animation ends) its seat is completed and the element calms down.
/// (reactive on Element; trigger: NegativeRule added; has Collector)
class NegativeRuleBoatBehaviourSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit NegativeRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override { return entity.isCollector(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    ElementContext* _context;
    engine::ecs::Group<ElementEntity>* _processingSlots;
    std::vector<ElementEntity*> _buffer; // a slot may complete inside the loop
};

} // namespace game
