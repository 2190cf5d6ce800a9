#include "game/core/ecs/systems/view/pet_state_system.h"

namespace game {

using L = ElementComponentsLookup;

PetStateSystem::PetStateSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _elements(*contextHandler.Value()->Contexts().element),
      _pets(_elements.getGroup(ElementMatcher::AllOf({L::State, L::Velocity}))) {}

PetState PetStateSystem::Derive(const ElementEntity& pet) { return Derive(pet, pet.velocity().Value); }

PetState PetStateSystem::Derive(const ElementEntity& pet, float speed) {
    const bool moving = speed > kMoveSpeed;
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
    // Replacing State keeps every pet in the group, so the live members can be walked; speeds and states are read
    // straight from their stores by the members' slots, the stores looked up again after a replacement (whoever
    // hears of it may add components and so move a store).
    const VelocityComponent* speeds = _elements.store<VelocityComponent>(L::Velocity).data();
    const StateComponent* states = _elements.store<StateComponent>(L::State).data();
    const auto& members = _pets.rawMembers();
    const auto& slots = _pets.slots();
    for (std::size_t i = 0, n = slots.size(); i < n; ++i) {
        auto& pet = static_cast<ElementEntity&>(*members[i]);
        const PetState state = Derive(pet, speeds[slots[i]].Value);
        if (states[slots[i]].Value == state)
            continue;
        pet.ReplaceState(state);
        speeds = _elements.store<VelocityComponent>(L::Velocity).data();
        states = _elements.store<StateComponent>(L::State).data();
    }
}

} // namespace game
