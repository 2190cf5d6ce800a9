#pragma once
// Everything about one kind of floating element (elements.json): flags, score, damage, physics, special behaviour.
#include "game/components/enums.h"
#include "game/core/configuration/base_behaviour_configurer.h"
#include "game/core/configuration/element_physics_configuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

/// The optional special behaviour of an element kind.
struct ElementSpecialConfiguration {
    /// The behaviour asset; null means no special behaviour.
    std::shared_ptr<const BaseSpecialBehaviourConfigurationSo> behaviourConfigurationSo;
};

/// One kind of element. There is one per ElementType; rules, levels and statistics refer to it by type.
struct ElementConfiguration {
    /// The kind of element; key of rules, statistics and spawning demand.
    ElementType elementType = ElementType::None;
    /// Key of the view drawn on the water for this kind (views are pooled by the type's name).
    std::string elementViewTemplate;
    /// Key of the icon shown for this kind in the rule strip.
    std::string uiElementViewTemplate;
    /// Physics settings; never null in loaded data.
    std::shared_ptr<const ElementPhysicsConfiguration> elementPhysicsConfiguration;
    /// The boat pulls it in.
    bool isPullable = false;
    /// It can be collected into a boat slot.
    bool isCollectable = false;
    /// It collides with other things (spelled as the field has always been spelled).
    bool isColiisiable = false;
    /// It moves.
    bool isMoveable = false;
    /// Gold given when it is delivered (>= 0).
    std::int32_t score = 0;
    /// Damage it deals to the boat (>= 0).
    std::int32_t attack = 0;
    /// Health it restores to the boat (>= 0).
    std::int32_t restoreHealth = 0;
    /// Weight of this kind in a level's difficulty (>= 0).
    float baseDifficulty = 0.0f;
    /// Collisions with it make accelerating impulses.
    bool collisionAccelerator = false;
    /// Special behaviour (parrots, pirates); null for none.
    std::shared_ptr<const ElementSpecialConfiguration> elementSpecialConfiguration;

    /// The special behaviour's configurer, or null when there is none.
    [[nodiscard]] BaseBehaviourConfigurer* BehaviourConfigurer() const;
    /// Order in a last rule, lowest first: the configurer's LastRulePriority, 0 without one.
    [[nodiscard]] std::int32_t LastRulePripority() const;
};

} // namespace game
