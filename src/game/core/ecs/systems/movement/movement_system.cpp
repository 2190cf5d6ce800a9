#include "game/core/ecs/systems/movement/movement_system.h"

#include "game/core/ecs/systems/movement/fixed_step.h"

#include <algorithm>

namespace game {

using L = ElementComponentsLookup;

MovementSystem::MovementSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _moving(_elements.getGroup(ElementMatcher::AllOf({L::Movable, L::Position, L::Velocity, L::MovementDirection})
                                     .noneOf({L::IsFlightable}))),
      _processingSlots(
          _elements.getGroup(ElementMatcher::AllOf({L::BoatSlot, L::SlotInProcessing, L::ControlledElementIndex}))) {}

bool MovementSystem::filter(GameEntity& entity) {
    return entity.hasTick();
}

float MovementSystem::loadedSpeed(float velocity) {
    for (ElementEntity* slot : _processingSlots) {
        const ElementEntity* carried = GetEntityWithIndex(_elements, slot->controlledElementIndex().Value);
        if (carried != nullptr && carried->hasMass())
            velocity = std::max(velocity - 0.1f * carried->mass().Value, 0.0f);
    }
    return velocity;
}

void MovementSystem::executeCollected(std::vector<GameEntity*>&) {
    // Nothing watches the replacement of Position, so positions are moved in place, straight in the stores by
    // the group's slots (membership stays as it is).
    PositionComponent* positions = _elements.store<PositionComponent>(L::Position).data();
    const VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    const MovementDirectionComponent* headings =
        _elements.store<MovementDirectionComponent>(L::MovementDirection).data();
    const auto& members = _moving.rawMembers();
    const auto& slots = _moving.slots();
    // Without a slot taking anything in, no load slows the boat and nobody needs to be told apart.
    const bool loaded = !_processingSlots.empty();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::uint32_t slot = slots[i];
        float velocity = speeds[slot].Value;
        if (loaded && static_cast<ElementEntity*>(members[i])->hasPlayerMarker())
            velocity = loadedSpeed(velocity);
        const engine::Vector2 heading = headings[slot].Value;
        const engine::Vector3 p = positions[slot].Value;
        positions[slot].Value = {p.x + heading.x * velocity * kFixedStep, p.y, p.z + heading.y * velocity * kFixedStep};
    }
}

} // namespace game
