/*
 * Turns a change of an element's State into settings on its character's animator. Elements whose
 * view is not a pet, or whose pet has no character controller, are passed over. Apply holds the
 * whole mapping and uses nothing of the system itself.
 */
#include "game/core/ecs/systems/view/pet_animation_system.h"

#include "game/core/elements/character_view_controller.h"
#include "game/core/elements/pet_element_view.h"

namespace game {

using C = CharacterViewController;

PetAnimationSystem::PetAnimationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::State().added()})) {}

void PetAnimationSystem::Apply(CharacterViewController& character, PetState state) {
    Animator& animator = character.animator();
    // Reset and cleared flags come first, so that they cannot wipe what the switch sets
    // afterwards.
    character.AnimReset();
    animator.SetBool(C::AnimationKeyMove, false);
    animator.SetBool(C::AnimationKeyinWater, false);
    switch (state) {
    case PetState::Move:
        animator.SetBool(C::AnimationKeyMove, true);
        break;
    case PetState::InWaterIdle:
        // The common part above does not lower the flight flag, so the water states do it here:
        // going from InFlight to InWaterIdle ends with flight false and water true.
        animator.SetBool(C::AnimationKeyInFlight, false);
        animator.SetBool(C::AnimationKeyinWater, true);
        break;
    case PetState::InWaterMove:
        animator.SetBool(C::AnimationKeyInFlight, false);
        animator.SetBool(C::AnimationKeyinWater, true);
        animator.SetBool(C::AnimationKeyMove, true);
        break;
    case PetState::Angry:
        // Angry, Shock and Disappear fire a trigger on top of move and water both being false.
        animator.SetTrigger(C::AnimationKeyangry);
        break;
    case PetState::Shock:
        animator.SetTrigger(C::AnimationKeyShock);
        break;
    case PetState::Disappear:
        animator.SetTrigger(C::AnimationKeyDisappear);
        break;
    case PetState::InFlight:
        animator.SetBool(C::AnimationKeyinWater, false);
        animator.SetBool(C::AnimationKeyInFlight, true);
        break;
    // Nothing to add: these two are expressed by the cleared flags alone, so they look the same to
    // the animator.
    case PetState::Idle:
    case PetState::Happy:
        break;
    }
}

void PetAnimationSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* entity : entities) {
        // View and State are read without a check, so an entity must have both to get here; the
        // cast gives null for other kinds of view.
        const auto* pet = dynamic_cast<const PetElementView*>(entity->view().Value);
        if (pet == nullptr || pet->CharacterViewController() == nullptr)
            continue;
        Apply(*pet->CharacterViewController(), entity->state().Value);
    }
}

} // namespace game
