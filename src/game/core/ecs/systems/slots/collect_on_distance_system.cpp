#include "game/core/ecs/systems/slots/collect_on_distance_system.h"

#include "game/core/ecs/systems/slots/slot_links.h"

namespace game {

CollectOnDistanceSystem::CollectOnDistanceSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _context(*contextHandler.Value()->Contexts().element) {
    auto& element = _context;
    // An animal already leaving the level (Dispose, destroyed at the end of the frame) is not seated: its seat
    // would wait for it forever.
    _collectables = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Collectable, ElementComponentsLookup::Position})
            .noneOf({ElementComponentsLookup::ControlledElementIndex, ElementComponentsLookup::Booster,
                     ElementComponentsLookup::Dispose}));
    _collector = &element.getGroup(ElementMatcher::AllOf(
        {ElementComponentsLookup::Collector, ElementComponentsLookup::Position, ElementComponentsLookup::WaitingSlot}));
    _freeSlots = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::BoatSlot, ElementComponentsLookup::WaitingSlot})
            .noneOf({ElementComponentsLookup::DisabledSlot}));
}

std::size_t CollectOnDistanceSystem::nearestFreeSeat(engine::Vector3 position, float radius) const {
    std::size_t best = _slots.size();
    float bestDistance = radius;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_taken[i]) continue;
        const float distance = engine::Vector3::distance(position, _seats[i]);
        if (bestDistance > distance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CollectOnDistanceSystem::executeCollected(std::vector<GameEntity*>&) {
    const ElementEntity* collector = _collector->getSingleEntity();
    if (!collector || !collector->hasRadiusCollector()) return;
    if (_collectables->empty() || _freeSlots->empty()) return;
    const float radius = collector->radiusCollector().Value;

    _freeSlots->getEntities(_slots);
    // Nothing here moves a view, so each seat is looked up once per tick; a seat without a view is never free.
    _seats.resize(_slots.size());
    _taken.resize(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const BaseElementView* seat = viewOf(*_slots[i]);
        _taken[i] = seat ? 0 : 1;
        if (seat) _seats[i] = seat->Position();
    }
    // Most ticks nobody is close enough: positions are read straight from the store by the group's slots, and
    // only from the first element that gets a seat on are the rest copied (linking takes an element out of the
    // group) and seated one by one, in group order as before.
    const PositionComponent* positions =
        _context.store<PositionComponent>(ElementComponentsLookup::Position).data();
    const auto& members = _collectables->rawMembers();
    const auto& collectableSlots = _collectables->slots();
    std::size_t first = 0;
    while (first < collectableSlots.size() &&
           nearestFreeSeat(positions[collectableSlots[first]].Value, radius) == _slots.size())
        ++first;
    if (first == collectableSlots.size()) return;
    _elements.clear();
    for (std::size_t k = first; k < members.size(); ++k)
        _elements.push_back(static_cast<ElementEntity*>(members[k]));
    for (ElementEntity* element : _elements) {
        const std::size_t best = nearestFreeSeat(element->position().Value, radius);
        if (best == _slots.size()) continue;
        _taken[best] = 1;
        ElementEntity* slot = _slots[best];
        element->AddControlledElementIndex(slot->index().Value);
        // Replace: a seat re-enabled with a stale link from before gets the new one instead of failing.
        slot->ReplaceControlledElementIndex(element->index().Value);
    }
}

} // namespace game
