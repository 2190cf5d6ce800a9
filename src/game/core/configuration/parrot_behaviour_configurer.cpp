/*
 * Creates a parrot's behaviour element through the creator, attaches the settings to it and marks
 * both entities as flightable.
 */
#include "game/core/configuration/parrot_behaviour_configurer.h"

#include "game/core/configuration/behaviour_creator.h"
#include "game/generated/contexts.h"

#include <stdexcept>

namespace game {

ParrotBehaviourConfigurer::ParrotBehaviourConfigurer(std::shared_ptr<const ParrotConfiguration> parrotConfiguration)
    : _parrotConfiguration(std::move(parrotConfiguration)) {
    // Tests the member, since the parameter has already been moved from and would be null here.
    if (!_parrotConfiguration) throw std::invalid_argument("ParrotBehaviourConfigurer needs a configuration");
}

void ParrotBehaviourConfigurer::ConfigureBehaviour(ElementEntity& element, IBehaviourCreator& creator) {
    ElementEntity* behaviour = creator.CreateElementBehaviour(element);
    behaviour->AddParrot(_parrotConfiguration);
    element.isIsFlightable(true);
    behaviour->isIsFlightable(true);
}

} // namespace game
