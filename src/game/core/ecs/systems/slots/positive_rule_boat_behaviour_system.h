#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// A fulfilled rule: every carried element starts to disappear, its seat sparkles, and one second later (when
/// the element's catch animation ends) the seat is completed. With nothing in the seats (an empty rule) the boat is
/// completed at once.
/// (reactive on Element; trigger: PositiveRule added; has Collector)
class PositiveRuleBoatBehaviourSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit PositiveRuleBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override { return entity.isCollector(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    ElementContext* _context;
    engine::ecs::Group<ElementEntity>* _processingSlots;
    std::vector<ElementEntity*> _buffer; // a slot may complete inside the loop
};

} // namespace game
