#pragma once
// Parrots: a behaviour element with the Parrot settings, and both entities able to fly.
#include "game/core/configuration/base_behaviour_configurer.h"
#include "game/core/configuration/parrot_configuration.h"

#include <memory>

namespace game {

/// Gives a spawned parrot its behaviour element.
class ParrotBehaviourConfigurer final : public BaseBehaviourConfigurer {
public:
    /// `parrotConfiguration` must not be null.
    explicit ParrotBehaviourConfigurer(std::shared_ptr<const ParrotConfiguration> parrotConfiguration);

    /// Behaviour element gets Parrot(configuration); IsFlightable is set on the element, then on the behaviour.
    void ConfigureBehaviour(ElementEntity& element, IBehaviourCreator& creator) override;

    [[nodiscard]] const std::shared_ptr<const ParrotConfiguration>& Configuration() const {
        return _parrotConfiguration;
    }

private:
    std::shared_ptr<const ParrotConfiguration> _parrotConfiguration;
};

/// The parrot kind of special-behaviour asset.
struct ParrotSpecialBehaviourConfigurationSo final : BaseSpecialBehaviourConfigurationSo {
    /// The parrot configurer; never null in loaded data.
    std::shared_ptr<ParrotBehaviourConfigurer> parrotBehaviourConfigurer;

    [[nodiscard]] BaseBehaviourConfigurer* Behaviour() const override { return parrotBehaviourConfigurer.get(); }
};

} // namespace game
