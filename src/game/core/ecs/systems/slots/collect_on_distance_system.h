#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Each tick, while the boat accepts elements, links every collectable element to the nearest free enabled seat
/// closer than the boat's collect radius (measured from the element to the seat's view). Both ends get
/// ControlledElementIndex holding the other's Index; a seat is given to one element per tick, the first in
/// group order.
/// (reactive on Game; trigger: Tick; has Tick)
class CollectOnDistanceSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CollectOnDistanceSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity& entity) override { return entity.hasTick(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    /// The free seat nearest to `position` and closer than `radius` (the first of equals), or the seat count.
    [[nodiscard]] std::size_t nearestFreeSeat(engine::Vector3 position, float radius) const;

    ElementContext& _context;
    engine::ecs::Group<ElementEntity>* _collectables;
    engine::ecs::Group<ElementEntity>* _collector;
    engine::ecs::Group<ElementEntity>* _freeSlots;
    // Reused every tick: elements leave their group when linked; seats stay in theirs, so taken ones (and seats
    // without a view) are marked.
    std::vector<ElementEntity*> _elements;
    std::vector<ElementEntity*> _slots;
    std::vector<unsigned char> _taken;
    std::vector<engine::Vector3> _seats; // each seat's view position this tick
};

} // namespace game
