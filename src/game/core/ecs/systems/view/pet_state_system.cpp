#include "game/core/ecs/systems/view/pet_state_system.h"

namespace game {

using L = ElementComponentsLookup;

PetStateSystem::PetStateSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _pets(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf({L::State, L::Velocity}))) {}

PetState PetStateSystem::Derive(const ElementEntity& pet) {
    const bool moving = pet.velocity().Value > kMoveSpeed;
    if (pet.isDisappear())
        return PetState::Disappear;
    if (pet.isShock())
        return PetState::Shock;
    if (pet.isAngry())
        return PetState::Angry;
    if (pet.isInWater())
        return moving ? PetState::InWaterMove : PetState::InWaterIdle;
    if (pet.isInFlight())
        return PetState::InFlight;
    return moving ? PetState::Move : PetState::Idle;
}

void PetStateSystem::executeCollected(std::vector<GameEntity*>&) {
    // Replacing State keeps every pet in the group, so the live members can be walked.
    for (ElementEntity* pet : _pets) {
        const PetState state = Derive(*pet);
        if (pet->state().Value != state)
            pet->ReplaceState(state);
    }
}

} // namespace game
