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
    // Replacing Position keeps every member in the group, so the live range is safe here.
    for (ElementEntity* e : _moving) {
        float velocity = e->velocity().Value;
        if (e->hasPlayerMarker())
            velocity = loadedSpeed(velocity);
        const engine::Vector2 heading = e->movementDirection().Value;
        const engine::Vector3 p = e->position().Value;
        e->ReplacePosition({p.x + heading.x * velocity * kFixedStep, p.y, p.z + heading.y * velocity * kFixedStep});
    }
}

} // namespace game
