#pragma once
// The special behaviour of an element (parrots, pirates): set up at spawn, and possibly vetoing a spawn.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ecs {
class GroupBase;
}

namespace game {

class Contexts;
class ElementEntity;
class GameConfigurationService;
class IBehaviourCreator;
class IEcsContextHandler;
template <class T> class LazyResolve;

/// Gives a spawned element its special behaviour. Shared by every element of the configuration that holds it.
class BaseBehaviourConfigurer {
public:
    virtual ~BaseBehaviourConfigurer() = default;

    /// Called right after `element` was created: makes its behaviour element through `creator` and sets it up.
    virtual void ConfigureBehaviour(ElementEntity& element, IBehaviourCreator& creator) = 0;
    /// Asked before one more element of this kind is requested; false skips it this time. The base answers true.
    virtual bool CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>& contextHandler,
                                           const GameConfigurationService& gameConfigurationService);
    /// Order of this kind in a last rule (lowest first). The base answers 0.
    [[nodiscard]] virtual std::int32_t LastRulePriority() const { return 0; }

    /// Whether a refusal of CheckBehaviourPossibility in the world of `contexts` stands as long as nothing changes
    /// in the groups appended to `groups` (a member coming or going, a component of the group's matcher replaced)
    /// and Revision() stays the same. The base answers false: its answer may change at any time.
    virtual bool RefusalReads(Contexts& contexts, std::vector<engine::ecs::GroupBase*>& groups);
    /// Counts the changes of the configurer's own state that CheckBehaviourPossibility reads.
    [[nodiscard]] virtual std::uint64_t Revision() const { return 0; }
};

/// A named special-behaviour asset (behaviours.json) that elements refer to.
struct BaseSpecialBehaviourConfigurationSo {
    virtual ~BaseSpecialBehaviourConfigurationSo() = default;
    /// The asset's name, as elements refer to it.
    std::string name;
    /// The configurer this asset holds; never null in loaded data. Non-const: the pirate keeps a counter.
    [[nodiscard]] virtual BaseBehaviourConfigurer* Behaviour() const = 0;
};

} // namespace game
